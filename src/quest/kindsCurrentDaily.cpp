// The current edition's in-period transactions, vouchers (証ひょう) and slips (伝票). Their numbers
// follow those of kindsCurrent.cpp and kindsCurrentClosing.cpp: see kindTable.h.
#include "quest/kindTable.h"

#include "common/numfmt.h"

namespace kindtable {

namespace {

// Turns a UTF-16 literal into a QString. No length is passed, so the text is read up to its
// terminating zero: hand in a literal or another terminated string, never a slice. The result
// holds its own copy, so it can be joined or kept freely.
QString s(const char16_t *t)
{
    return QString::fromUtf16(t);
}

// the company whose books the questions keep, as its papers name it
const char16_t *const kUs = u"株式会社みなと商会";

// The other companies of the papers: the name as printed, as a bank abbreviates it, and
// the invoice issuer's registration number (T and 13 digits, made up for these papers).
struct Party
{
    // The full name, printed where a paper names its issuer or receiver. The question texts repeat
    // these names literally in their choice lists on c, so a changed spelling has to be changed in
    // those lists too, or text and paper will name different companies.
    const char16_t *name;
    // Besides the transfer lines of the bank papers, shortName() derives the name on a slip from
    // this one by cutting out the mark （株）. Write the mark exactly like that, with full-width
    // brackets, or it will remain in the slip's memo.
    const char16_t *bankName;
    // Read for suppliers alone: invoice() prints kOurRegistration when we are the seller, and
    // transferRequest() deals with nobody but suppliers.
    const char16_t *registration;
};
// The index is the value c that draw('c', 3) yields, so the length and that count belong together.
// The order is fixed as well: choice lists on c in the texts name the suppliers in this order, and
// bankStatement() takes entry 0 as the supplier that its question names outright.
constexpr std::array<Party, 3> kSuppliers = {{
    {u"Ｂ商事株式会社", u"Ｂ商事（株）", u"T3010401087215"},
    {u"株式会社Ｃ物産", u"（株）Ｃ物産", u"T6120001054830"},
    {u"Ｄ産業株式会社", u"Ｄ産業（株）", u"T8011101032467"},
}};
// Indexed by c like kSuppliers, and of the same array type, which invoice() depends on when it
// picks one of the two. Entry 0 must stay the customer that the questions on the current account
// statement and the passbook call a 得意先, because those papers use it whatever was drawn.
constexpr std::array<Party, 3> kCustomers = {{
    {u"Ａ商店株式会社", u"Ａ商店（株）", u""},
    {u"株式会社Ｅ堂", u"（株）Ｅ堂", u""},
    {u"Ｆ商会株式会社", u"Ｆ商会（株）", u""},
}};
// our own registration number, on the invoices we send
const char16_t *const kOurRegistration = u"T9010001099384";

// the goods of an invoice, two to a draw
constexpr std::array<std::array<const char16_t *, 2>, 4> kGoods = {{
    {u"ボールペン（10本入）", u"ノート（10冊入）"},
    {u"Ｔシャツ", u"ポロシャツ"},
    {u"マグカップ", u"ガラスコップ"},
    {u"乾電池（4本入）", u"懐中電灯"},
}};

// ×年m月d日 in full-width digits
QString dateText(qint32 month, qint32 day)
{
    // Neither number is checked, so a day that the month does not have would be printed as it is.
    // Callers therefore use days that exist in any month, or ask monthEnd() for the last one.
    return s(u"×年") + numfmt::fullWidth(month) + s(u"月") + numfmt::fullWidth(day) + s(u"日");
}

// the last day of a month of a year without 29 February
qint32 monthEnd(qint32 month)
{
    // February has 28 days here. The papers show no year, so nothing on them could tell a reader
    // that it was a leap year.
    static constexpr std::array<qint32, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month 1 becomes index 0 and month 12 index 11; month 4 gives index 3 and so 30. Months above
    // 12 wrap round, 13 being January again. The month must be at least 1: with 0 the remainder is
    // -1, which size_t turns into a huge index.
    return days[size_t((month - 1) % 12)];
}

// Builds both kinds of invoice from one set of values: with sale false a supplier's invoice to us,
// with sale true our copy of one we sent. It needs c, a, m, Q, P, X, R, U, Y, T and G, so the
// steps of a row that uses it must set all of these. Besides the two invoice rows with
// kInvoiceSteps, deliveryInvoice() calls it with the values of a row that has steps of its own.
Document invoice(const Vals &d, bool sale)
{
    // The table is chosen first and then indexed with c. Both tables are constants of the same
    // type, so the choice yields the table itself and not a copy, and the reference stays good for
    // the whole call. Tables of different lengths would have different types and no longer compile
    // here.
    const Party &other = (sale ? kCustomers : kSuppliers)[size_t(d['c'])];
    // One draw picks a pair, so two related goods stand on the paper. The first belongs to Q, P
    // and X, the second to R, U and Y.
    const auto &goods = kGoods[size_t(d['a'])];
    // The month sets both dates of the paper. The day of issue is (month * 7) % 25 + 1: month 4
    // gives 28 % 25 + 1 = 4, month 5 gives 35 % 25 + 1 = 11. The result lies between 1 and 25, so
    // it exists in any month, February included.
    const qint32 month = d['m'];
    Document doc;
    doc.form = Document::Form::Invoice;
    // The mark （控） tells the reader that this is the sender's own copy. Together with the issuer
    // it shows that the entry is a sale and not a purchase.
    doc.title = sale ? s(u"請　求　書（控）") : s(u"請　求　書");
    // the day moves with the month, so that papers of one month look alike only in it
    doc.date = dateText(month, (month * 7) % 25 + 1);
    // Issuer, registration number and receiver turn round together. On a sale we issue under our
    // own number and the customer receives; on a purchase the supplier issues under its number and
    // we receive. Changing one of the three without the others would make a paper that contradicts
    // its question.
    doc.issuer = sale ? s(kUs) : s(other.name);
    doc.registration = sale ? s(kOurRegistration) : s(other.registration);
    doc.receiver = (sale ? s(other.name) : s(kUs)) + s(u"　御中");
    // The fields are description, quantity, unit price, amount and a last text, which stays empty
    // here and carries the date on the bank papers. The amounts X and Y are taken from the steps
    // and not multiplied again, so the paper shows the very numbers that the explanation quotes.
    doc.items = {{s(goods[0]), d['Q'], d['P'], d['X'], {}},
                 {s(goods[1]), d['R'], d['U'], d['Y'], {}}};
    // The subtotal S is not put on the paper as a field; the solver gets it from the two amounts.
    // With Q = 20, P = 1500, R = 10 and U = 3000, X and Y are 30000 each, S is 60000, the tax T is
    // 6000 and the total G 66000. The entry is then 60000 and 6000 against 66000.
    doc.tax = d['T'];
    doc.total = d['G'];
    // Payment falls due on the last day of the following month. month % 12 + 1 steps on and wraps,
    // so 4 gives 5 and the deadline is the 31st of month 5, while 12 gives 1 and not 13. The same
    // expression must go to monthEnd(), or the day would belong to the month of issue.
    doc.remark = s(u"お支払期限：") + dateText(month % 12 + 1, monthEnd(month % 12 + 1));
    return doc;
}

// the draws of an invoice: the counterpart, the goods, the month, two items, 10 % tax on
// their sum
constexpr Steps kInvoiceSteps = {
    draw('c', 3),
    draw('a', 4),
    draw('m', 8, 4),
    draw('Q', 5, 1, 10),
    draw('P', 41, 10, 100),
    draw('R', 5, 1, 10),
    draw('U', 26, 5, 100),
    calc('X', [](const Vals &d) { return d['Q'] * d['P']; }),
    calc('Y', [](const Vals &d) { return d['R'] * d['U']; }),
    calc('S', [](const Vals &d) { return d['X'] + d['Y']; }),
    calc('T', [](const Vals &d) { return d['S'] / 10; }),
    calc('G', [](const Vals &d) { return d['S'] + d['T']; }),
};

// the office equipment of a receipt and the service that came with it
constexpr std::array<const char16_t *, 4> kEquipment = {u"パソコン", u"プリンター", u"複合機",
                                                        u"応接セット"};
// Runs parallel to kEquipment: the same index a picks the machine and its service. The first two
// entries speak of setting up (設定), the last two of installing (設置), and the receipt question
// repeats both lists in its choices on a. Change the order or the length in all of these places at
// once.
constexpr std::array<const char16_t *, 4> kEquipmentService = {u"配送・設定料", u"配送・設定料",
                                                               u"配送・設置料", u"配送・設置料"};

// The receipt for office equipment bought in cash. The paper lists the price P and the service F
// apart, while the answer books their sum B as 備品, so the solver has to see that the service
// belongs to the cost. With P = 200000 and F = 5000, B is 205000, the tax T 20500 and the total G
// 225500, which is the cash paid.
Document receiptEquipment(const Vals &d)
{
    // Taken once and used for the two item lines and the remark, so the machine and its service
    // cannot drift apart on the paper.
    const size_t a = size_t(d['a']);
    Document doc;
    doc.form = Document::Form::Receipt;
    doc.title = s(u"領　収　書");
    // The day follows from the month, 3 + m: month 4 gives the 7th and month 11 the 14th. A month
    // up to 12 gives at most the 15th, so the date exists.
    doc.date = dateText(d['m'], 3 + d['m']);
    // This shop is written out here and belongs to neither party table. The question does not name
    // it, so it can be changed here alone. No registration number is set for it.
    doc.issuer = s(u"Ｃ電器株式会社");
    doc.receiver = s(kUs) + s(u"　様");
    // Quantity 1 makes unit price and amount the same, which is why P and F are each given twice.
    doc.items = {{s(kEquipment[a]), 1, d['P'], d['P'], {}},
                 {s(kEquipmentService[a]), 1, d['F'], d['F'], {}}};
    doc.tax = d['T'];
    // G includes the tax. It is the amount on the credit side, while the debit side splits it into
    // B and T.
    doc.total = d['G'];
    // what is received for: the equipment and its service, as the total includes both
    doc.remark = s(kEquipment[a]) + s(u"代金（") + s(kEquipmentService[a]) + s(u"を含む）として");
    return doc;
}

// Indexed by h, so the length has to agree with draw('h', 3). Unlike the suppliers' names, these
// appear on the paper alone and not in the question's text, so a name can be changed without
// touching the row.
constexpr std::array<const char16_t *, 3> kHotels = {u"Ｅホテル株式会社", u"株式会社Ｇイン",
                                                     u"Ｈ観光ホテル株式会社"};

// The hotel receipt that an employee hands in after paying from his own pocket. The single item is
// n nights at the rate R, and H is their product: 2 nights at 9000 make 18000. Who paid is told by
// the question and not by the paper, and that is what makes the credit side 未払金 and not cash.
Document receiptHotel(const Vals &d)
{
    Document doc;
    doc.form = Document::Form::Receipt;
    doc.title = s(u"領　収　書");
    // The day is 10 plus the number of nights, as for a stay beginning on the 10th: 2 nights give
    // the 12th. A longer stay thus carries a later date.
    doc.date = dateText(d['m'], 10 + d['n']);
    doc.issuer = s(kHotels[size_t(d['h'])]);
    doc.receiver = s(kUs) + s(u"　様");
    doc.items = {
        {s(u"宿泊料　") + numfmt::fullWidth(d['n']) + s(u"泊"), d['n'], d['R'], d['H'], {}}};
    // The total is the item's amount, and no tax is set. The rate already includes it, as the
    // remark below says, and the question tells the solver to leave consumption tax out of
    // account.
    doc.total = d['H'];
    doc.remark = s(u"宿泊料（消費税を含む）として");
    return doc;
}

// The statement of the current account, with one transfer in and one out. Both are printed
// whatever v is; v decides which of the two dates the question asks about, so the solver has to
// find the right line. The answer takes D for v = 0 and W for v = 1.
Document bankStatement(const Vals &d)
{
    const qint32 month = d['m'];
    // The front half of a date such as 4/12, in ordinary narrow digits; the item lines add the
    // day. The question prints the date as month and day from the same m, x and y, so the line can
    // be found by it.
    const QString m = QString::number(month) + u'/';
    Document doc;
    doc.form = Document::Form::BankStatement;
    doc.title = s(u"当座勘定照合表");
    doc.issuer = s(u"Ｄ銀行　本店");
    doc.receiver = s(kUs) + s(u"　様");
    doc.account = s(u"当座預金　口座番号 0123456");
    // The period covers the whole month, from the 1st to the day that monthEnd() gives, so both
    // drawn days have to lie inside it.
    doc.period = dateText(month, 1) + s(u"〜") + dateText(month, monthEnd(month));
    // The balance before the first line. Starting from 800000, a deposit D of 300000 leads to
    // 1100000 and a payment W of 200000 to 900000.
    doc.opening = d['O'];
    // Set on the two bank papers, here and in passbook(), where an opening balance is given as
    // well. The other papers leave both fields alone.
    doc.balances = true;
    // The sign tells the direction: money received is positive and money paid out negative, while
    // the entry uses the positive W. Quantity and unit price have no meaning here and are 0. The
    // lines are not sorted, so they stand in date order only as long as the row draws x from days
    // before those of y.
    doc.items = {
        {s(u"振込　") + s(kCustomers[0].bankName), 0, 0, d['D'], m + QString::number(d['x'])},
        {s(u"振込　") + s(kSuppliers[0].bankName), 0, 0, -d['W'], m + QString::number(d['y'])}};
    return doc;
}

// a customer's or a supplier's name as a slip's 摘要 shortens it
QString shortName(const Party &p)
{
    // Takes the mark out wherever it stands, before or after the name, so both ways of
    // abbreviating leave the bare name. It works on a fresh QString, and the table entry keeps its
    // mark for the bank papers.
    return QString::fromUtf16(p.bankName).remove(QStringLiteral("（株）"));
}

// Builds the 入金伝票 and the 出金伝票 alike, v choosing the kind of transaction and c the other party.
// Cash is nowhere written on the slip: the kind of slip implies it, and this is what the question
// tests. The row's answer puts 現金 on the debit side for money in and on the credit side for money
// out.
Document cashSlip(const Vals &d, bool in)
{
    // The order must be that of the choices on v in the row for the 入金伝票. If the two lists differ,
    // the slip shows one account and the answer expects another, and nothing here would notice it.
    static const char16_t *const inAccounts[] = {u"売掛金", u"前受金", u"受取手数料"};
    // Each memo begins with a full-width space, because a customer's name always stands before it.
    static const char16_t *const inMemos[] = {u"　売掛金の回収", u"　注文の内金",
                                              u"　仲介の手数料"};
    // Kept in step with the choices on v in the row for the 出金伝票, as the accounts for money in are
    // with theirs.
    static const char16_t *const outAccounts[] = {u"買掛金", u"旅費交通費", u"消耗品費"};
    // The first memo follows a supplier's name and so begins with a space. The other two stand
    // alone and have none.
    static const char16_t *const outMemos[] = {u"　買掛金の支払い", u"タクシー代", u"コピー用紙代"};
    const size_t v = size_t(d['v']);
    // Money in always names a customer. Money out names a supplier only for v = 0, the payment of
    // a 買掛金; a taxi fare and copy paper concern no such party, so the name stays empty and the
    // memo is the whole text.
    const QString who = in ? shortName(kCustomers[size_t(d['c'])])
                           : (v == 0 ? shortName(kSuppliers[size_t(d['c'])]) : QString());
    Document doc;
    doc.form = in ? Document::Form::CashInSlip : Document::Form::CashOutSlip;
    doc.title = in ? s(u"入　金　伝　票") : s(u"出　金　伝　票");
    // c * 9 + 1 gives the 1st, the 10th or the 19th. c is therefore of use even where the memo
    // names nobody, as it still moves the date.
    doc.date = dateText(d['m'], d['c'] * 9 + 1);
    // The account and its amount stand in the first pair of fields for both kinds of slip, and the
    // second pair stays empty. The first pair is thus not simply the debit side: on a 入金伝票 the
    // account in it is credited. The form set above says which way to read it.
    doc.lines = {{s(in ? inAccounts[v] : outAccounts[v]),
                  d['A'],
                  {},
                  0,
                  who + s(in ? inMemos[v] : outMemos[v])}};
    return doc;
}

// The 振替伝票, for transactions without cash. It shows both accounts with the same amount A, so the
// answer can be read straight off the line. v = 0 is a purchase on credit, 1 a sale on credit and
// 2 a 売掛金 settled by a note received.
Document transferSlip(const Vals &d)
{
    // The three lists here are read with the same v and make one transaction together: debit,
    // credit and memo. The row repeats the debit and credit names in its own choices on v, so a
    // new case has to be added in both places, and in the count of draw('v', 3).
    static const char16_t *const debits[] = {u"仕入", u"売掛金", u"受取手形"};
    static const char16_t *const credits[] = {u"買掛金", u"売上", u"売掛金"};
    // These begin with a particle and not with a space, since they run on directly from the name
    // to form one phrase.
    static const char16_t *const memos[] = {u"から掛けで仕入れ", u"へ掛けで売上げ",
                                            u"の売掛金を約束手形で回収"};
    const size_t v = size_t(d['v']);
    const size_t c = size_t(d['c']);
    Document doc;
    doc.form = Document::Form::TransferSlip;
    doc.title = s(u"振　替　伝　票");
    // c * 9 + 2 gives the 2nd, the 11th or the 20th, one day after the date of a cash slip with
    // the same month and c.
    doc.date = dateText(d['m'], d['c'] * 9 + 2);
    // The purchase is the one case with a supplier. The sale and the note both concern a customer,
    // so the same c looks in the other table there. Both tables have three entries, which keeps c
    // valid for either.
    doc.lines = {{s(debits[v]), d['A'], s(credits[v]), d['A'],
                  shortName(v == 0 ? kSuppliers[c] : kCustomers[c]) + s(memos[v])}};
    return doc;
}

// a request to pay in advance for goods ordered: the deposit the supplier asks for
Document transferRequest(const Vals &d)
{
    // The question names the supplier by the same c, and the issuer must be that company, as the
    // solver is told that the request came from it.
    const Party &other = kSuppliers[size_t(d['c'])];
    Document doc;
    doc.form = Document::Form::Other;
    doc.title = s(u"振　込　依　頼　書");
    doc.date = dateText(d['m'], 5);
    doc.issuer = s(other.name);
    doc.registration = s(other.registration);
    doc.receiver = s(kUs) + s(u"　御中");
    // The order's value X and the share p are written into the description, and only the deposit Y
    // stands as an amount. With X = 300000 and p = 2, Y is 300000 / 10 * 2 = 60000. Quantity and
    // price are 0, as there is nothing to multiply. X must not be mistaken for the amount to book,
    // since the goods have not arrived.
    doc.items = {{s(u"ご注文品の内金（ご注文代金￥") + numfmt::yen(d['X']) + s(u"の") +
                      numfmt::fullWidth(d['p']) + s(u"割）"),
                  0,
                  0,
                  d['Y'],
                  {}}};
    doc.total = d['Y'];
    // The deadline is the 15th of the month of issue, ten days after the date of the request.
    doc.remark = s(u"お振込先：Ｄ銀行　本店　普通預金　口座番号 7654321　お振込期限：") +
                 dateText(d['m'], 15);
    return doc;
}

// The travel expense report against which an advance is settled. It lists fares and lodging with
// the sum S, but not the advance K: the question's text gives that, and the difference from S is
// what changes hands in cash. The whole of S is booked as 旅費交通費, so the three items need no
// accounts of their own.
Document travelReport(const Vals &d)
{
    const QString m = QString::number(d['m']) + u'/';
    Document doc;
    doc.form = Document::Form::Report;
    doc.title = s(u"旅費交通費等報告書");
    // Two days after the 10th, the day that the three items carry, so the report follows the trip.
    doc.date = dateText(d['m'], 12);
    doc.issuer = s(u"営業部　みなと一郎");
    doc.receiver = s(kUs) + s(u"　経理部");
    doc.items = {{s(u"電車代（往復）"), 0, 0, d['E'], m + QStringLiteral("10")},
                 {s(u"タクシー代"), 0, 0, d['F'], m + QStringLiteral("10")},
                 {s(u"宿泊料（１泊）"), 0, 0, d['H'], m + QStringLiteral("10")}};
    // S comes from the steps as E + F + H: 2000, 1500 and 9000 make 12500. An item added to the
    // list has to be added to that sum too, or the paper would no longer add up.
    doc.total = d['S'];
    return doc;
}

// The receipted payment slip for one of two taxes: v = 0 is an interim payment of corporate tax, v
// = 1 the final payment of consumption tax. The paper names the tax and the kind of return; the
// solver has to find from these whether the payment is a 仮払法人税等 or clears the 未払消費税 of the last
// closing.
Document taxPayment(const Vals &d)
{
    Document doc;
    doc.form = Document::Form::TaxPayment;
    doc.title = s(u"納付書・領収証書");
    // The month depends on the case and is not drawn, so this row has no m. An interim return in
    // month 11 and a final one in month 5 suit a business year that ends with March.
    doc.date = dateText(d['v'] ? 5 : 11, 25);
    doc.issuer = s(u"Ｄ銀行　本店（領収日付印）");
    doc.receiver = s(u"納付先：Ｊ税務署　納付者：") + s(kUs);
    // The last field, which holds a date on the bank papers, says here whether the return is 中間申告
    // or 確定申告. It has to turn with the name of the tax, because the question's text and the
    // accounts of the answer hang on the same v.
    doc.items = {{d['v'] ? s(u"消費税及地方消費税") : s(u"法人税"), 0, 0, d['A'],
                  d['v'] ? s(u"確定申告") : s(u"中間申告")}};
    doc.total = d['A'];
    return doc;
}

// A shop's sales of one day, split into goods and tax. How the customers paid is not on the paper:
// the text gives the part K paid by card. K is a share of G cut down to full hundreds, so G =
// 27500 with q = 5 gives 13750 and then 13700. The remaining 13800 is cash, and the two parts
// always add up to G.
Document salesSummary(const Vals &d)
{
    const auto &goods = kGoods[size_t(d['a'])];
    Document doc;
    doc.form = Document::Form::Other;
    doc.title = s(u"売　上　集　計　表");
    doc.date = dateText(d['m'], 20);
    doc.issuer = s(kUs) + s(u"　駅前店");
    // The same letters as in invoice(), though this row draws its quantities in other steps. The
    // amounts X and Y come ready from the row.
    doc.items = {{s(goods[0]), d['Q'], d['P'], d['X'], {}},
                 {s(goods[1]), d['R'], d['U'], d['Y'], {}}};
    doc.tax = d['T'];
    // The total includes tax. K and the cash part M divide this sum and not the sales figure S, so
    // the debit side of the answer equals the total.
    doc.total = d['G'];
    return doc;
}

// A purchase invoice with a charge for delivery. invoice() does the work, and its tax and total
// need no correction afterwards because this row's own S already includes the charge F. With X =
// 20000, Y = 10000 and F = 1000, S is 31000, T 3100 and G 34100. Values from kInvoiceSteps would
// not do, as they have no F.
Document deliveryInvoice(const Vals &d)
{
    Document doc = invoice(d, false);
    // Replaces the title that invoice() has set, so it must come after that call.
    doc.title = s(u"納品書兼請求書");
    // Goes below the two goods as a third item, without quantity or price. Without this line the
    // items would fall short of the total by F and its tax.
    doc.items.push_back({s(u"送料"), 0, 0, d['F'], {}});
    return doc;
}

// The passbook of the ordinary deposit account with three movements. As on the current account
// statement, the lines are printed together and v picks the one that is asked about: 0 the
// customer's transfer, 1 the internet charge, 2 the electricity.
Document passbook(const Vals &d)
{
    const QString m = QString::number(d['m']) + u'/';
    Document doc;
    doc.form = Document::Form::Passbook;
    doc.title = s(u"普　通　預　金　通　帳");
    doc.issuer = s(u"Ｄ銀行　本店");
    doc.receiver = s(kUs) + s(u"　様");
    doc.account = s(u"普通預金　口座番号 7654321");
    // The lines count on from here. An opening balance of 600000 with D = 200000, N = 8000 and E =
    // 25000 runs through 800000 and 792000 to 767000.
    doc.opening = d['O'];
    doc.balances = true;
    // The days 8, 20 and 27 are fixed, and the row's text and explanation spell them out again in
    // full-width digits. Change a day in all three places, or the question will ask about a date
    // that is not in the passbook. Payments are negative here, while the answer books N and E as
    // positive amounts.
    doc.items = {{s(u"振込　") + s(kCustomers[0].bankName), 0, 0, d['D'], m + QStringLiteral("8")},
                 {s(u"インターネット料金"), 0, 0, -d['N'], m + QStringLiteral("20")},
                 {s(u"電気料"), 0, 0, -d['E'], m + QStringLiteral("27")}};
    return doc;
}

// a sale partly in cash, written on two slips: the 入金伝票 as the paper shows it
Document partlyCashSlip(const Vals &d)
{
    // The text of this question reads the same for both values of v, so the account on this slip
    // is the one clue to how the sale was split. With A = 300000 and B = 60000, the account 売上
    // means that the transfer slip records the remaining 240000; 売掛金 means that it records the
    // full 300000, of which 60000 was then collected.
    Document doc;
    doc.form = Document::Form::CashInSlip;
    doc.title = s(u"入　金　伝　票");
    doc.date = dateText(d['m'], 14);
    // The slip shows the cash part B in either case. The full price A is in the question's text,
    // and the solver needs both to find the rest.
    doc.lines = {{d['v'] ? s(u"売掛金") : s(u"売上"), d['B'], {}, 0, s(u"Ａ商店　商品の売上代金")}};
    return doc;
}

} // namespace

// Gives the rows of this group in a fixed order. A row carries no number of its own, so its number
// can only come from its place: append new rows at the end, since inserting, removing or moving
// one would shift the numbers after it. The span does not own the rows and the caller cannot
// change them.
std::span<const KindRow> kindsCurrentDaily()
{
    // Built once, on the first call. Steps are listed in working order, so a calc stands after the
    // letters it reads. Texts choose by a value, as in {v?a|b}; where v has more values than there
    // are choices, the rows count on the last serving the rest, as the passbook's credit account
    // does. A line that a case does not need gets the amount 0, like the fee when paying by
    // cheque. A third argument of dr or cr names another account that is also accepted.
    static const std::vector<KindRow> rows = {
        {
            .diff = 1,
            .topic = Topic::ReceivablesPayables,
            .title = u"売掛金の回収",
            .steps = {draw('v', 2), draw('A', 71, 10, 5000)},
            .text = u"Ａ社に対する売掛金￥{A}を、{v?同社振出しの小切手で回収した。|"
                    u"同社から普通預金口座に振り込まれて回収した。}",
            .lines = {dr(u"{v?現金|普通預金}", 'A'), cr(u"売掛金", 'A')},
            .note = u"売掛金を回収すると資産である売掛金が減るので、貸方に記入します。{v?"
                    u"他人が振り出した小切手は、すぐに換金できるので現金として扱います。|"
                    u"振り込まれた普通預金が増えます。}",
            .offered = u"現金;普通預金;当座預金;売掛金;買掛金;受取手形;売上;前受金",
        },
        {
            .diff = 2,
            .topic = Topic::ReceivablesPayables,
            .title = u"買掛金の支払い、振込手数料",
            .steps = {draw('v', 2), draw('A', 71, 10, 5000), draw('F', 5, 3, 110),
                      calc('G', [](const Vals &d) { return d['v'] == 1 ? d['F'] : 0; }),
                      calc('T', [](const Vals &d) { return d['A'] + d['G']; })},
            .text = u"Ｂ社に対する買掛金￥{A}を、{v?小切手を振り出して支払った。|"
                    u"普通預金口座から振り込んで支払った。なお、振込手数料￥{F}"
                    u"は当社が負担し、同じ口座から引き落とされた。}",
            .lines = {dr(u"買掛金", 'A'), dr(u"支払手数料", 'G'),
                      cr(u"{v?当座預金|普通預金}", 'T')},
            .note = u"買掛金を支払うと負債である買掛金が減るので、借方に記入します。{v?"
                    u"小切手を振り出すと当座預金が減ります。|当社が負担する振込手数料は支払手数料"
                    u"（費用）とし、口座からは￥{A} ＋ ￥{F} ＝ ￥{T}が減ります。}",
            .offered = u"現金;普通預金;当座預金;買掛金;売掛金;支払手数料;支払手形;仕入",
        },
        {
            .diff = 2,
            .topic = Topic::CashAndDeposits,
            .title = u"自己振出しの小切手の受取り",
            .steps = {draw('A', 71, 10, 5000)},
            .text = u"Ａ社に対する売掛金￥{A}"
                    u"を、以前に当社が振り出した小切手で受け取った。",
            .lines = {dr(u"当座預金", 'A'), cr(u"売掛金", 'A')},
            .note = u"当社が振り出した小切手が戻ってきたときは、振り出したときに減らした当座預金を"
                    u"元に戻すので、現金ではなく当座預金の増加として処理します。",
            .offered = u"現金;当座預金;普通預金;売掛金;受取手形;売上;前受金;仮受金",
        },
        {
            .diff = 1,
            .topic = Topic::CashAndDeposits,
            .title = u"定期預金への預入れ",
            .steps = {draw('A', 91, 10, 10000)},
            .text = u"普通預金口座から￥{A}を引き出し、期間１年の定期預金に預け入れた。",
            .lines = {dr(u"定期預金", 'A'), cr(u"普通預金", 'A')},
            .note = u"預金の種類が変わるときは、増えた預金（定期預金）を借方に、減った預金（普通預"
                    u"金）を貸方に記入します。",
            .offered = u"現金;普通預金;当座預金;定期預金;貸付金;受取利息;借入金;差入保証金",
        },
        {
            .diff = 2,
            .topic = Topic::CashAndDeposits,
            .title = u"定期預金の満期と利息",
            .steps = {draw('A', 31, 10, 100000), draw('r', 5, 1),
                      calc('I', [](const Vals &d) { return d['A'] / 1000 * d['r']; }),
                      calc('T', [](const Vals &d) { return d['A'] + d['I']; })},
            .text = u"期間１年の定期預金￥{A}（年利率０．{r#}％）が満期となり、"
                    u"１年分の利息とともに普通預金口座に預け入れた。",
            .lines = {dr(u"普通預金", 'T'), cr(u"定期預金", 'A'), cr(u"受取利息", 'I')},
            .note =
                u"満期になった定期預金は減り、利息は受取利息（収益）とします。利息は￥{A} × ０．"
                u"{r#}％ ＝ ￥{I}、普通預金には￥{A} ＋ ￥{I} ＝ ￥{T}が入ります。",
            .offered = u"現金;普通預金;当座預金;定期預金;受取利息;支払利息;貸付金;雑益",
        },
        {
            .diff = 1,
            .topic = Topic::OtherClaims,
            .title = u"立替金",
            .steps = {draw('v', 2), draw('A', 46, 5, 1000)},
            .text = u"{v?従業員が負担すべき生命保険料|取引先Ａ社が負担すべき展示会の出展料}￥{A}"
                    u"を、当社が現金で立て替えて支払った。",
            .lines = {dr(u"{v?従業員立替金|立替金}", 'A', u"{v?立替金|}"), cr(u"現金", 'A')},
            .note = u"他人が負担すべき金額を立て替えて支払ったときは、あとで返してもらえる権利とし"
                    u"て立替金（資産）とします。{v?従業員の分は従業員立替金として区別することも多"
                    u"く、どちらも正解です。|}",
            .offered = u"現金;立替金;従業員立替金;仮払金;前払金;発送費;保険料;貸付金",
        },
        {
            .diff = 2,
            .topic = Topic::Payroll,
            .title = u"給料の支払いと立替金の精算",
            .steps = {draw('G', 31, 20, 10000), draw('T', 16, 5, 1000),
                      calc('N', [](const Vals &d) { return d['G'] - d['T']; })},
            .text =
                u"従業員への給料総額￥{G}の支払いにあたり、先に従業員のために立て替えていた￥{T}"
                u"を差し引き、残額を普通預金口座から振り込んだ。",
            .lines = {dr(u"給料", 'G'), cr(u"従業員立替金", 'T', u"立替金"), cr(u"普通預金", 'N')},
            .note = u"給料は総額で費用とし、差し引いた立替分は従業員立替金（資産）の減少とします。"
                    u"振込額は￥{G} － ￥{T} ＝ ￥{N}です。",
            .offered = u"給料;普通預金;現金;従業員立替金;立替金;所得税預り金;法定福利費;未払金",
        },
        {
            .diff = 1,
            .topic = Topic::OtherClaims,
            .title = u"従業員貸付金",
            .steps = {draw('A', 28, 3, 10000)},
            .text = u"従業員に対して￥{A}を貸し付け、現金で渡した。",
            .lines = {dr(u"従業員貸付金", 'A', u"貸付金"), cr(u"現金", 'A')},
            .note =
                u"従業員にお金を貸したときは、あとで返してもらえる権利として従業員貸付金（資産）"
                u"とします。取引先への貸付金と区別した名前ですが、貸付金としても正解です。",
            .offered = u"現金;従業員貸付金;貸付金;従業員立替金;給料;仮払金;前払金;借入金",
        },
        {
            .diff = 2,
            .topic = Topic::FixedAssets,
            .title = u"資本的支出と修繕費",
            .steps = {draw('B', 31, 10, 10000), draw('C', 21, 5, 10000),
                      calc('A', [](const Vals &d) { return d['B'] + d['C']; })},
            .text = u"店舗の建物の改修を行い、代金￥{A}を小切手を振り出して支払った。このうち￥{B}"
                    u"は建物の価値を高める改良のための支出であり、残りは壊れた部分を元に戻す修繕"
                    u"のための支出である。",
            .lines = {dr(u"建物", 'B'), dr(u"修繕費", 'C'), cr(u"当座預金", 'A')},
            .note = u"資産の価値を高めたり使える期間を延ばしたりする支出（資本的支出）はその資産の"
                    u"取得原価に加え、元の状態に戻す支出（収益的支出）は修繕費（費用）とします。"
                    u"修繕費は￥{A} － ￥{B} ＝ ￥{C}です。",
            .offered = u"建物;修繕費;当座預金;現金;未払金;備品;土地;減価償却費",
        },
        {
            .diff = 2,
            .topic = Topic::FixedAssets,
            .title = u"建物・土地の購入と付随費用",
            .steps = {draw('v', 2), draw('A', 31, 10, 100000), draw('B', 21, 10, 10000),
                      draw('C', 11, 5, 10000),
                      calc('T', [](const Vals &d) { return d['A'] + d['B'] + d['C']; })},
            .text = u"店舗用の{v?建物|土地}を￥{A}で購入し、不動産会社への仲介手数料￥{B}"
                    u"と登記料￥{C}とともに、小切手を振り出して支払った。",
            .lines = {dr(u"{v?建物|土地}", 'T'), cr(u"当座預金", 'T')},
            .note = u"固定資産を手に入れるためにかかった仲介手数料や登記料などの付随費用は、費用に"
                    u"せず取得原価に含めます。取得原価は￥{A} ＋ ￥{B} ＋ ￥{C} ＝ ￥{T}です。",
            .offered = u"建物;土地;当座預金;現金;未払金;支払手数料;租税公課;修繕費",
        },
        {
            .diff = 1,
            .topic = Topic::GoodsTrading,
            .title = u"仕入諸掛（当社負担）",
            .steps = {draw('A', 46, 5, 10000), draw('B', 21, 10, 100),
                      calc('T', [](const Vals &d) { return d['A'] + d['B']; })},
            .text = u"Ｂ社から商品￥{A}を仕入れ、代金は掛けとした。なお、引取運賃￥{B}"
                    u"（当社負担）は現金で支払った。",
            .lines = {dr(u"仕入", 'T'), cr(u"買掛金", 'A'), cr(u"現金", 'B')},
            .note = u"当社が負担する仕入の諸掛（引取運賃など）は仕入原価に含めます。仕入は￥{A} ＋ "
                    u"￥{B} ＝ ￥{T}です。",
            .offered = u"仕入;買掛金;現金;発送費;売掛金;未払金;立替金;支払手数料",
        },
        {
            .diff = 2,
            .topic = Topic::GoodsTrading,
            .title = u"売上と発送費（当社負担）",
            .steps = {draw('A', 46, 5, 10000), draw('B', 21, 10, 100)},
            .text = u"Ａ社に商品￥{A}を売り上げ、代金は掛けとした。なお、商品の発送運賃￥{B}"
                    u"（当社負担）は現金で支払った。",
            .lines = {dr(u"売掛金", 'A'), dr(u"発送費", 'B'), cr(u"売上", 'A'), cr(u"現金", 'B')},
            .note = u"売上のときに当社が負担する発送運賃は、発送費（費用）とします。売上の金額には"
                    u"含めません。",
            .offered = u"売掛金;売上;発送費;現金;仕入;立替金;買掛金;支払手数料",
        },
        {
            .diff = 2,
            .topic = Topic::GoodsTrading,
            .title = u"送料を含めた売上",
            .steps = {draw('A', 46, 5, 10000), draw('B', 21, 10, 100),
                      calc('T', [](const Vals &d) { return d['A'] + d['B']; })},
            .text = u"Ａ社に商品￥{A}を売り上げ、送料￥{B}"
                    u"を加えた合計額を掛けとした。また、同時に配送業者へ送料￥{B}"
                    u"を現金で支払った。",
            .lines = {dr(u"売掛金", 'T'), dr(u"発送費", 'B'), cr(u"売上", 'T'), cr(u"現金", 'B')},
            .note = u"送料を買い手から受け取る約束のときは、送料を含めた￥{A} ＋ ￥{B} ＝ ￥{T}"
                    u"を売上とし、配送業者に払った送料は発送費（費用）とします。",
            .offered = u"売掛金;売上;発送費;現金;立替金;仕入;未収入金;支払手数料",
        },
        {
            .diff = 3,
            .topic = Topic::Corrections,
            .title = u"訂正仕訳",
            .steps = {draw('v', 3), draw('A', 41, 10, 5000), draw('D', 9, 1, 1000),
                      calc('B', [](const Vals &d) { return d['A'] + d['D']; })},
            .text =
                u"{v?Ａ社に対する売掛金￥{A}を現金で回収した際に、誤って貸方を売上として記帳して"
                u"いたので、これを訂正する。|事務用の備品￥{A}を購入し代金を月末に支払うこととし"
                u"た際に、誤って貸方を買掛金として記帳していたので、これを訂正する。|"
                u"Ｂ社に対する買掛金￥{A}を現金で支払った際に、誤って金額を￥{B}"
                u"として記帳していたので、これを訂正する。}",
            .lines = {dr(u"{v?売上|買掛金|現金}",
                         [](const Vals &d) { return d['v'] == 2 ? d['D'] : d['A']; }),
                      cr(u"{v?売掛金|未払金|買掛金}",
                         [](const Vals &d) { return d['v'] == 2 ? d['D'] : d['A']; })},
            .note =
                u"訂正仕訳は、誤った仕訳の逆仕訳と正しい仕訳を合わせ、両方に出る勘定を相殺した"
                u"ものです。{v?誤：現金／売上、正：現金／売掛金なので、売上を取り消して売掛金を"
                u"減らします。|誤：備品／買掛金、正：備品／未払金なので、買掛金を取り消して未払"
                u"金とします。買掛金は商品の代金だけに使います。|買掛金と現金を￥{B} － ￥{A} ＝ "
                u"￥{D}多く減らしていたので、その分を元に戻します。}",
            .offered = u"現金;売掛金;売上;買掛金;未払金;備品;仕入;雑損",
        },
        {
            .diff = 1,
            .topic = Topic::RevenuesExpenses,
            .title = u"費用の支払い",
            .steps = {draw('v', 6), draw('A', 46, 5, 1000)},
            .text =
                u"{v?今月分の電気代と水道代￥{A}が普通預金口座から引き落とされた。|"
                u"店舗の火災保険料（１年分）￥{A}を現金で支払った。|"
                u"新聞に広告を掲載し、広告料￥{A}を現金で支払った。|"
                u"店舗として借りている建物の今月分の家賃￥{A}を普通預金口座から振り込んだ。|"
                u"駐車場として借りている土地の今月分の地代￥{A}を現金で支払った。|"
                u"店先に飾る生花の代金￥{A}を現金で支払った。なお、当社はこのように少額でほかのどの"
                u"費用にも当たらない支出を、まとめて一つの費用の勘定で処理している。}",
            .lines = {dr(u"{v?水道光熱費|保険料|広告宣伝費|支払家賃|支払地代|雑費}", 'A',
                         u"{v?|支払保険料|}"),
                      cr(u"{v?普通預金|現金|現金|普通預金|現金}", 'A')},
            .note = u"費用を支払ったときは、その内容を表す費用の勘定の借方に記入します。{v?電気・水"
                    u"道・ガスの代金は水道光熱費です。|"
                    u"保険の掛金は保険料です（支払保険料としても正解です）。|広告の費用は広告宣伝"
                    u"費です。|建物の借り賃は支払家賃です。|土地の借り賃は支払地代です。|"
                    u"少額でほかの費用の勘定に当たらないものは雑費とします。}",
            .offered = u"水道光熱費;保険料;広告宣伝費;支払家賃;支払地代;雑費;現金;普通預金;通信費",
        },
        {
            .diff = 1,
            .topic = Topic::RevenuesExpenses,
            .title = u"家賃・地代の受取り",
            .steps = {draw('v', 2), draw('A', 46, 5, 10000)},
            .text = u"{v?当社が所有する建物の一部を貸しており、今月分の家賃￥{A}"
                    u"が普通預金口座に振り込まれた。|当社が所有する土地を駐車場として貸しており、今"
                    u"月分の地代￥{A}を現金で受け取った。}",
            .lines = {dr(u"{v?普通預金|現金}", 'A'), cr(u"{v?受取家賃|受取地代}", 'A')},
            .note = u"建物を貸して受け取る賃料は受取家賃、土地を貸して受け取る賃料は受取地代（とも"
                    u"に収益）とします。",
            .offered = u"現金;普通預金;受取家賃;受取地代;支払家賃;支払地代;受取手数料;前受金",
        },
        {
            .diff = 2,
            .topic = Topic::PettyCash,
            .title = u"小口現金（支払いの報告のみ）",
            .steps = {draw('A', 41, 10, 100), draw('B', 21, 5, 100), draw('C', 21, 5, 100),
                      calc('T', [](const Vals &d) { return d['A'] + d['B'] + d['C']; })},
            .text = u"小口現金係から、今週の支払いとして電車代￥{A}、切手代￥{B}、文房具代￥{C}"
                    u"の報告を受けた。なお、小口現金の補給は週明けに行う。",
            .lines = {dr(u"旅費交通費", 'A'), dr(u"通信費", 'B'), dr(u"消耗品費", 'C'),
                      cr(u"小口現金", 'T')},
            .note = u"支払いの報告を受けたときは、費用を計上して小口現金を減らします。補給はまだな"
                    u"ので、当座預金は減りません。小口現金の減少は￥{A} ＋ ￥{B} ＋ ￥{C} ＝ ￥{T}"
                    u"です。",
            .offered = u"旅費交通費;通信費;消耗品費;小口現金;当座預金;現金;雑費;仮払金",
        },
        {
            .diff = 1,
            .topic = Topic::PettyCash,
            .title = u"小口現金の補給（報告の後日）",
            .steps = {draw('A', 71, 10, 100)},
            .text = u"先週の小口現金の支払額の報告は受けて記帳済みである。本日、その支払額と同額の"
                    u"￥{A}の小切手を振り出して小口現金係に補給した。",
            .lines = {dr(u"小口現金", 'A'), cr(u"当座預金", 'A')},
            .note = u"費用は報告のときに記帳済みなので、補給では小口現金を増やし、小切手の分だけ当"
                    u"座預金を減らします。",
            .offered = u"小口現金;当座預金;現金;旅費交通費;通信費;消耗品費;雑費;普通預金",
        },
        {
            .diff = 2,
            .topic = Topic::OtherClaims,
            .title = u"ＩＣカードへの入金と使用",
            .steps = {draw('v', 2), draw('A', 9, 2, 1000)},
            .text =
                u"{v?交通系ＩＣカードに現金￥{A}を入金（チャージ）した。なお、入金したときは仮払"
                u"金勘定で処理し、使用したときに費用に振り替えている。|仮払金勘定で処理して入金"
                u"していた交通系ＩＣカードで、仕事の移動のための電車代￥{A}を支払った。}",
            .lines = {dr(u"{v?仮払金|旅費交通費}", 'A'), cr(u"{v?現金|仮払金}", 'A')},
            .note =
                u"ＩＣカードに入金した時点では何に使うか決まっていないので仮払金とし、使ったとき"
                u"に内容に応じた費用（電車代なら旅費交通費）へ振り替えます。",
            .offered = u"仮払金;旅費交通費;現金;前払金;通信費;立替金;普通預金;雑費",
        },
        {
            .diff = 2,
            .topic = Topic::OtherClaims,
            .title = u"受取商品券の精算",
            .steps = {draw('A', 46, 5, 1000)},
            .text = u"売上のときに受け取って保有していた自治体発行の商品券￥{A}"
                    u"を発行元に引き渡して換金を請求し、同額が普通預金口座に振り込まれた。",
            .lines = {dr(u"普通預金", 'A'), cr(u"受取商品券", 'A')},
            .note = u"受け取った商品券は、発行元からお金を受け取れる権利として受取商品券（資産）に"
                    u"しています。換金されたら受取商品券を減らします。",
            .offered = u"普通預金;受取商品券;現金;売上;売掛金;未収入金;前受金;受取手数料",
        },
        {
            .diff = 2,
            .topic = Topic::VouchersSlips,
            .title = u"証ひょう：請求書（仕入）",
            .steps = kInvoiceSteps,
            .text =
                u"当社（株式会社みなと商会）は、{c?Ｂ商事株式会社|株式会社Ｃ物産|Ｄ産業株式会社}"
                u"から商品を仕入れ、品物とともに次の請求書を受け取った。代金は請求書の支払期限"
                u"に支払う。なお、消費税は税抜方式で記帳している。",
            .lines = {dr(u"仕入", 'S'), dr(u"仮払消費税", 'T'), cr(u"買掛金", 'G')},
            .note = u"税抜きの小計￥{X} ＋ ￥{Y} ＝ ￥{S}を仕入とし、消費税￥{S} × １０％ ＝ ￥{T}"
                    u"は仮払消費税とします。商品の代金をあとで支払うので、合計の￥{S} ＋ ￥{T} ＝ "
                    u"￥{G}を買掛金とします。",
            .offered = u"仕入;仮払消費税;仮受消費税;買掛金;未払金;売掛金;売上;現金",
            .document = [](const Vals &d) { return invoice(d, false); },
        },
        {
            .diff = 2,
            .topic = Topic::VouchersSlips,
            .title = u"証ひょう：請求書の控え（売上）",
            .steps = kInvoiceSteps,
            .text = u"当社（株式会社みなと商会）は、{c?Ａ商店株式会社|株式会社Ｅ堂|Ｆ商会株式会社}"
                    u"に商品を売り上げ、品物とともに請求書を送った。次はその控えである。代金は請求"
                    u"書の支払期限に受け取る。なお、消費税は税抜方式で記帳している。",
            .lines = {dr(u"売掛金", 'G'), cr(u"売上", 'S'), cr(u"仮受消費税", 'T')},
            .note = u"請求書を送った側は、税抜きの小計￥{X} ＋ ￥{Y} ＝ ￥{S}を売上とし、預かった"
                    u"消費税￥{S} × １０％ ＝ ￥{T}は仮受消費税とします。商品の代金をあとで受け取る"
                    u"ので、合計の￥{S} ＋ ￥{T} ＝ ￥{G}を売掛金とします。",
            .offered = u"売掛金;売上;仮受消費税;仮払消費税;前受金;未収入金;仕入;現金",
            .document = [](const Vals &d) { return invoice(d, true); },
        },
        {
            .diff = 2,
            .topic = Topic::VouchersSlips,
            .title = u"証ひょう：領収書（備品と付随費用）",
            .steps = {draw('a', 4), draw('m', 8, 4), draw('P', 21, 10, 10000),
                      draw('F', 8, 3, 1000),
                      calc('B', [](const Vals &d) { return d['P'] + d['F']; }),
                      calc('T', [](const Vals &d) { return d['B'] / 10; }),
                      calc('G', [](const Vals &d) { return d['B'] + d['T']; })},
            .text = u"事務所で使う{a?パソコン|プリンター|複合機|応接セット}を購入して配送と"
                    u"{a?設定|設定|設置|設置}も頼み、代金は現金で支払って次の領収書を受け取った。"
                    u"なお、消費税は税抜方式で記帳している。",
            .lines = {dr(u"備品", 'B'), dr(u"仮払消費税", 'T'), cr(u"現金", 'G')},
            .note =
                u"{a?配送・設定料|配送・設定料|配送・設置料|配送・設置料}は使えるようにするため"
                u"の付随費用なので、{a?パソコン|プリンター|複合機|応接セット}の代金と合わせた"
                u"￥{P} ＋ ￥{F} ＝ ￥{B}を備品とします。消費税￥{B} × １０％ ＝ ￥{T}は仮払消費"
                u"税とし、現金の支払いは￥{B} ＋ ￥{T} ＝ ￥{G}です。",
            .offered = u"備品;仮払消費税;現金;消耗品費;支払手数料;未払金;通信費;仮受消費税",
            .document = receiptEquipment,
        },
        {
            .diff = 2,
            .topic = Topic::VouchersSlips,
            .title = u"証ひょう：領収書（従業員の立替払い）",
            .steps = {draw('h', 3), draw('m', 8, 4), draw('n', 3, 1), draw('R', 8, 8, 1000),
                      calc('H', [](const Vals &d) { return d['n'] * d['R']; })},
            .text =
                u"出張から戻った従業員から次の領収書が提出された。この代金は従業員が立て替えて支"
                u"払ったもので、後日従業員に支払うこととした。なお、消費税は考慮しない。",
            .lines = {dr(u"旅費交通費", 'H'), cr(u"未払金", 'H')},
            .note = u"宿泊料は出張の費用なので、￥{R} × {n#}泊 ＝ ￥{H}を旅費交通費とします。まだ従"
                    u"業員に払っていないので、あとで支払う義務として未払金（負債）とします。",
            .offered = u"旅費交通費;未払金;現金;仮払金;立替金;従業員立替金;買掛金;雑費",
            .document = receiptHotel,
        },
        {
            .diff = 2,
            .topic = Topic::VouchersSlips,
            .title = u"証ひょう：当座勘定照合表",
            .steps = {draw('v', 2), draw('m', 8, 4), draw('x', 10, 1), draw('y', 12, 15),
                      draw('O', 51, 50, 10000), draw('D', 41, 10, 10000), draw('W', 41, 10, 10000)},
            .text = u"取引銀行から次の当座勘定照合表を受け取った。{m#}月{v?{x#}|{y#}}日の取引"
                    u"の仕訳を答えなさい。なお、Ａ商店株式会社は当社の得意先、Ｂ商事株式会社は当社"
                    u"の仕入先であり、両社との商品の売買はすべて掛けで行っている。",
            .lines = {dr(u"{v?当座預金|買掛金}",
                         [](const Vals &d) { return d['v'] ? d['W'] : d['D']; }),
                      cr(u"{v?売掛金|当座預金}",
                         [](const Vals &d) { return d['v'] ? d['W'] : d['D']; })},
            .note = u"照合表の「お預り金額」は当座預金の増加、「お支払金額」は減少です。{v?{m#}月"
                    u"{x#}日の得意先Ａ商店株式会社からの振込￥{D}は掛け代金の受取りなので、売掛金の"
                    u"回収です。|{m#}月{y#}日の仕入先Ｂ商事株式会社への振込￥{W}は掛け代金の支払い"
                    u"なので、買掛金の支払いです。}",
            .offered = u"当座預金;普通預金;売掛金;買掛金;現金;受取手形;支払手形;売上",
            .document = bankStatement,
        },
        {
            .diff = 1,
            .topic = Topic::VouchersSlips,
            .title = u"伝票：入金伝票",
            .steps = {draw('v', 3), draw('m', 8, 4), draw('c', 3), draw('A', 46, 5, 1000)},
            .text = u"次の入金伝票に記入された取引の仕訳を答えなさい。",
            .lines = {dr(u"現金", 'A'), cr(u"{v?売掛金|前受金|受取手数料}", 'A')},
            .note = u"入金伝票は現金が入った取引の伝票で、借方はいつも現金です。伝票の科目は貸方の"
                    u"勘定を表します。",
            .offered = u"現金;売掛金;前受金;受取手数料;売上;当座預金;仮受金;買掛金",
            .document = [](const Vals &d) { return cashSlip(d, true); },
        },
        {
            .diff = 1,
            .topic = Topic::VouchersSlips,
            .title = u"伝票：出金伝票",
            .steps = {draw('v', 3), draw('m', 8, 4), draw('c', 3), draw('A', 46, 5, 1000)},
            .text = u"次の出金伝票に記入された取引の仕訳を答えなさい。",
            .lines = {dr(u"{v?買掛金|旅費交通費|消耗品費}", 'A'), cr(u"現金", 'A')},
            .note = u"出金伝票は現金が出ていった取引の伝票で、貸方はいつも現金です。伝票の科目は借"
                    u"方の勘定を表します。",
            .offered = u"現金;買掛金;旅費交通費;消耗品費;仕入;未払金;通信費;当座預金",
            .document = [](const Vals &d) { return cashSlip(d, false); },
        },
        {
            .diff = 2,
            .topic = Topic::VouchersSlips,
            .title = u"伝票：振替伝票",
            .steps = {draw('v', 3), draw('m', 8, 4), draw('c', 3), draw('A', 46, 5, 10000)},
            .text = u"次の振替伝票に記入された取引の仕訳を答えなさい。",
            .lines = {dr(u"{v?仕入|売掛金|受取手形}", 'A'), cr(u"{v?買掛金|売上|売掛金}", 'A')},
            .note = u"振替伝票は現金の出入りのない取引の伝票で、書かれた借方科目と貸方科目がそのま"
                    u"ま仕訳になります。",
            .offered = u"仕入;買掛金;売掛金;売上;受取手形;支払手形;現金;当座預金",
            .document = transferSlip,
        },
        {
            .diff = 1,
            .topic = Topic::OtherClaims,
            .title = u"未払金の支払い・未収入金の回収",
            .steps = {draw('v', 2), draw('A', 31, 10, 10000)},
            .text =
                u"{v?先月、事務用の備品を購入し、代金￥{A}"
                u"は今月末に支払うこととしていた。本日、この"
                u"代金を普通預金口座から振り込んで支払った。|先月、使わなくなった土地を売却し、代金"
                u"￥{A}は今月末に受け取ることとしていた。本日、この代金が普通預金口座に振り込まれ"
                u"た。}",
            .lines = {dr(u"{v?未払金|普通預金}", 'A'), cr(u"{v?普通預金|未収入金}", 'A')},
            .note =
                u"商品以外のもの（備品や土地など）の代金をあとで払う約束は未払金（負債）、あとで受"
                u"け取る約束は未収入金（資産）として記帳してあります。{v?代金を支払ったので未払金"
                u"を減らします。|代金を受け取ったので未収入金を減らします。}",
            .offered = u"未払金;未収入金;普通預金;買掛金;売掛金;備品;土地;当座預金",
        },
        {
            .diff = 2,
            .topic = Topic::ReceivablesPayables,
            .title = u"売掛金の回収、振込手数料の差引き",
            .steps = {draw('A', 71, 10, 5000),
                      drawThen('F', 3, 1, [](const Vals &, qint32 i) { return 220 * i; }),
                      calc('N', [](const Vals &d) { return d['A'] - d['F']; })},
            .text =
                u"Ａ社に対する売掛金￥{A}について、振込手数料￥{F}（当社負担）を差し引かれた残額が"
                u"当社の普通預金口座に振り込まれた。",
            .lines = {dr(u"普通預金", 'N'), dr(u"支払手数料", 'F'), cr(u"売掛金", 'A')},
            .note =
                u"売掛金は全額の￥{A}が減ります。当社が負担する振込手数料は支払手数料（費用）とし、"
                u"入金額は￥{A} － ￥{F} ＝ ￥{N}です。",
            .offered = u"普通預金;支払手数料;売掛金;現金;買掛金;売上;雑損;当座預金",
        },
        {
            .diff = 2,
            .topic = Topic::FixedAssets,
            .title = u"土地の売却",
            .steps = {draw('v', 2), draw('B', 26, 20, 100000), draw('w', 2),
                      draw('g', 10, 1, 10000),
                      calc('C',
                           [](const Vals &d) {
                               // w decides between gain and loss, and the price C is worked back
                               // from the cost B and the difference g. With B = 3000000 and g =
                               // 50000, w = 0 gives 3050000 and a gain, w = 1 gives 2950000 and a
                               // loss. The two result lines test the same w the same way round, so
                               // one of them is 0 and both sides agree.
                               return d['w'] ? d['B'] - d['g'] : d['B'] + d['g'];
                           })},
            .text =
                u"店舗の駐車場として使っていた土地（取得原価￥{B}）を￥{C}で売却し、代金は{v?月末に"
                u"受け取ることとした|普通預金口座に振り込まれた}。",
            .lines = {dr(u"{v?未収入金|普通預金}", 'C'),
                      dr(u"固定資産売却損", [](const Vals &d) { return d['w'] ? d['g'] : 0; }),
                      cr(u"土地", 'B'),
                      cr(u"固定資産売却益", [](const Vals &d) { return d['w'] ? 0 : d['g']; })},
            .note =
                u"土地は減価償却をしないので、取得原価の￥{B}をそのまま減らします。{w?売却額との差"
                u"額￥{C} － ￥{B} ＝ ￥{g}は固定資産売却益です。|売却額との差額￥{B} － ￥{C} ＝ "
                u"￥{g}は固定資産売却損です。}{v?代金は商品以外のものの売却代金なので、あとで受け"
                u"取る分は未収入金とします。|}",
            .offered = u"未収入金;普通預金;土地;固定資産売却益;固定資産売却損;売掛金;建物;売上",
        },
        {
            .diff = 2,
            .topic = Topic::CostOfSales,
            .title = u"売上原価の算定（売上原価勘定）",
            .steps = {draw('A', 401, 100, 1000), draw('B', 401, 100, 1000),
                      draw('C', 201, 100, 10000),
                      calc('D', [](const Vals &d) { return d['A'] + d['C']; }),
                      calc('S', [](const Vals &d) { return d['A'] + d['C'] - d['B']; })},
            .text =
                u"決算にあたり、売上原価を売上原価勘定で算定する。期首商品棚卸高は￥{A}、期末商品"
                u"棚卸高は￥{B}、当期の商品仕入高（仕入勘定の残高）は￥{C}である。",
            .lines = {dr(u"売上原価", 'D'), dr(u"繰越商品", 'B'), cr(u"繰越商品", 'A'),
                      cr(u"仕入", 'C'), cr(u"売上原価", 'B')},
            .note =
                u"売上原価勘定で算定するときは、期首商品を繰越商品から、当期の仕入高を仕入から、そ"
                u"れぞれ売上原価へ振り替え（￥{A} ＋ ￥{C} ＝ "
                u"￥{D}）、期末商品を売上原価から繰越商品"
                u"へ振り替えます。売上原価は、期首商品棚卸高￥{A} ＋ 当期商品仕入高￥{C} － "
                u"期末商品棚卸高￥{B} ＝ "
                u"￥{S}です。",
            .offered = u"売上原価;繰越商品;仕入;売上;損益;買掛金;貯蔵品",
        },
        {
            .diff = 2,
            .topic = Topic::AccrualsDeferrals,
            .title = u"未払給料・前受利息・未収と未払と前受の手数料",
            .steps = {draw('v', 5), draw('A', 46, 5, 1000)},
            .text =
                u"決算にあたり、{v?当期の３月２１日から３月３１日までの給料￥{A}がまだ支払われてお"
                u"らず、記帳もしていないので、当期の費用として計上する。|当期に受け取った貸付金の"
                u"利息のうち、次期に属する分￥{A}を繰り延べる。この利息は受け取ったときに全額を受"
                u"取利息として処理している。|当期に行った仲介の手数料￥{A}をまだ受け取っておらず"
                u"、記帳もしていないので、当期の収益として計上する。|当期に業者に頼んだ作業の手数"
                u"料￥{A}をまだ支払っておらず、記帳もしていないので、当期の費用として計上する。|"
                u"当期に受け取った手数料のうち、次期に属する分￥{A}を繰り延べる。この手数料は受け"
                u"取ったときに全額を受取手数料として処理している。}",
            .lines = {dr(u"{v?給料|受取利息|未収手数料|支払手数料|受取手数料}", 'A',
                         u"{v?||未収収益||}"),
                      cr(u"{v?未払給料|前受利息|受取手数料|未払手数料|前受手数料}", 'A',
                         u"{v?未払費用|前受収益||未払費用|前受収益}")},
            .note =
                u"{v?当期の費用なのにまだ支払っていない給料は、給料（費用）に加え、あとで支払う義"
                u"務として未払給料（負債）とします。|受け取った利息のうち次期の分は受取利息（収"
                u"益）から差し引き、前受利息（負債）とします。|当期の収益なのにまだ受け取ってい"
                u"ない手数料は、受取手数料（収益）に加え、あとで受け取る権利として未収手数料（資"
                u"産）とします。|当期の費用なのにまだ支払っていない手数料は、支払手数料（費用）"
                u"に加え、未払手数料（負債）とします。|受け取った手数料のうち次期の分は受取手数"
                u"料（収益）から差し引き、前受手数料（負債）とします。}{v?未払費用|前受収益|未収"
                u"収益|未払費用|前受収益}としても正解です。",
            .offered =
                u"給料;未払給料;受取利息;前受利息;受取手数料;未収手数料;支払手数料;未払手数料;"
                u"前受手数料;未払費用",
        },
        {
            .diff = 2,
            .topic = Topic::OtherClaims,
            .title = u"手形借入金の返済と利息",
            .steps = {draw('A', 31, 10, 100000), draw('r', 3, 2),
                      drawThen('m', 3, 1, [](const Vals &, qint32 i) { return 3 * i; }),
                      calc('I', [](const Vals &d) { return d['A'] / 100 * d['r'] * d['m'] / 12; }),
                      calc('T', [](const Vals &d) { return d['A'] + d['I']; })},
            .text =
                u"{m#}か月前に銀行あての約束手形を振り出して借り入れた￥{A}の返済期日となり、利息"
                u"（年利率{r#}％、{m#}か月分）とともに当座預金口座から返済した。",
            .lines = {dr(u"手形借入金", 'A'), dr(u"支払利息", 'I'), cr(u"当座預金", 'T')},
            .note =
                u"約束手形を振り出して借りたお金は、商品代金の支払手形と区別して手形借入金（負債）"
                u"としているので、返済でこれを減らします。利息は￥{A} × {r#}％ × {m#}か月／１２か"
                u"月 ＝ ￥{I}で支払利息とし、当座預金からは￥{A} ＋ ￥{I} ＝ ￥{T}が減ります。",
            .offered = u"手形借入金;支払利息;当座預金;支払手形;借入金;受取利息;手形貸付金;普通預金",
        },
        {
            .diff = 2,
            .topic = Topic::Payroll,
            .title = u"住民税の預り金",
            .steps = {draw('v', 2), draw('G', 31, 20, 10000), draw('T', 16, 5, 1000),
                      draw('R', 16, 5, 1000),
                      calc('N', [](const Vals &d) { return d['G'] - d['T'] - d['R']; })},
            .text =
                u"{v?従業員への給料総額￥{G}から、所得税の源泉徴収額￥{T}と住民税の特別徴収額￥{R}"
                u"を"
                u"差し引き、残額を普通預金口座から振り込んだ。なお、当社は所得税預り金勘定と住民税"
                u"預り金勘定を分けて記帳している。|給料の支払いのときに従業員から預か"
                u"っていた住民税￥{R}を、普通預金口座から市に納付した。}",
            .lines = {dr(
                          u"{v?給料|住民税預り金}",
                          [](const Vals &d) { return d['v'] ? d['R'] : d['G']; }, u"{v?|預り金}"),
                      cr(u"{v?所得税預り金|普通預金}",
                         [](const Vals &d) { return d['v'] ? d['R'] : d['T']; }),
                      cr(u"住民税預り金", [](const Vals &d) { return d['v'] ? 0 : d['R']; }),
                      cr(u"普通預金", [](const Vals &d) { return d['v'] ? 0 : d['N']; })},
            .note =
                u"{v?給料は総額を費用とし、差し引いた所得税と住民税は従業員から預かってあとで納める"
                u"ので、指示のとおり所得税預り金・住民税預り金（負債）に分けます。振込"
                u"額は￥{G} － ￥{T} － ￥{R} ＝ "
                u"￥{N}です。|預かっていた住民税を納めると預かっている"
                u"義務がなくなるので、住民税預り金（預り金としても正解）を減らします。}",
            .offered = u"給料;所得税預り金;住民税預り金;預り金;普通預金;法定福利費;租税公課;未払金",
        },
        {
            .diff = 1,
            .topic = Topic::OtherClaims,
            .title = u"役員への貸付け・役員からの借入れ",
            .steps = {draw('v', 2), draw('A', 46, 5, 10000)},
            .text =
                u"{v?当社の取締役に￥{A}を貸し付け、普通預金口座から同氏の口座へ振り込んだ。|当社の"
                u"取締役から￥{A}を借り入れ、同額が当社の普通預金口座に振り込まれた。}",
            .lines = {dr(u"{v?役員貸付金|普通預金}", 'A'), cr(u"{v?普通預金|役員借入金}", 'A')},
            .note =
                u"会社の役員との貸し借りは、取引先との貸付金・借入金と区別して{v?役員貸付金（資産）"
                u"|役員借入金（負債）}とします。",
            .offered = u"役員貸付金;役員借入金;貸付金;借入金;普通預金;従業員貸付金;給料;現金",
        },
        {
            .diff = 2,
            .topic = Topic::OtherClaims,
            .title = u"差入保証金の返還",
            .steps = {draw('A', 21, 10, 10000), draw('C', 10, 1, 10000),
                      calc('N', [](const Vals &d) { return d['A'] - d['C']; })},
            .text =
                u"借りていた店舗の賃貸借契約を解約し、契約のときに差し入れていた敷金￥{A}について、"
                u"原状回復の修繕の費用￥{C}を差し引かれた残額が普通預金口座に振り込まれた。",
            .lines = {dr(u"普通預金", 'N'), dr(u"修繕費", 'C'), cr(u"差入保証金", 'A')},
            .note =
                u"差し入れた敷金は、あとで返してもらえる権利として差入保証金（資産）にしてあるので"
                u"、全額の￥{A}を減らします。差し引かれた修繕の費用は修繕費（費用）とし、入金額は"
                u"￥{A} － ￥{C} ＝ ￥{N}です。",
            .offered = u"差入保証金;普通預金;修繕費;支払家賃;前払金;未収入金;建物;支払手数料",
        },
        {
            .diff = 1,
            .topic = Topic::RevenuesExpenses,
            .title = u"諸会費の支払い",
            .steps = {draw('v', 2), draw('A', 28, 3, 1000)},
            .text = u"{v?当社が加入している商店会の今年度の会費|同業者の組合の年会費}￥{A}"
                    u"を現金で支払っ"
                    u"た。",
            .lines = {dr(u"諸会費", 'A'), cr(u"現金", 'A')},
            .note = u"商店会や同業者の団体に納める会費は諸会費（費用）とします。",
            .offered = u"諸会費;支払手数料;租税公課;雑費;現金;広告宣伝費;前払金;普通預金",
        },
        {
            .diff = 3,
            .topic = Topic::Corrections,
            .title = u"訂正仕訳（貸借逆、金額の過少）",
            .steps = {draw('v', 2), draw('A', 41, 10, 5000), draw('D', 9, 1, 1000),
                      calc('B', [](const Vals &d) { return d['A'] - d['D']; }),
                      calc('W', [](const Vals &d) { return 2 * d['A']; })},
            .text = u"{v?Ａ社に対する売掛金￥{A}"
                    u"を現金で回収した際に、誤って借方と貸方を逆にして記帳して"
                    u"いたので、これを訂正する。|Ｂ社から商品￥{A}"
                    u"を仕入れ、代金を掛けとした際に、誤って"
                    u"金額を￥{B}として記帳していたので、これを訂正する。}",
            .lines = {dr(u"{v?現金|仕入}", [](const Vals &d) { return d['v'] ? d['D'] : d['W']; }),
                      cr(u"{v?売掛金|買掛金}",
                         [](const Vals &d) { return d['v'] ? d['D'] : d['W']; })},
            .note =
                u"訂正仕訳は、誤った仕訳を取り消す逆仕訳と正しい仕訳を合わせたものです。{v?誤：売掛"
                u"金／現金を取り消す現金／売掛金と、正しい現金／売掛金を合わせるので、金額は"
                u"￥{A} × ２ ＝ ￥{W}です。|仕入と買掛金が￥{A} － ￥{B} ＝ ￥{D}少なく記帳されてい"
                u"るので、その分を追加します。}",
            .offered = u"現金;売掛金;売上;仕入;買掛金;未払金;雑損;当座預金",
        },
        {
            .diff = 1,
            .topic = Topic::Notes,
            .title = u"買掛金の支払い（約束手形の振出し）",
            .steps = {draw('A', 71, 10, 5000)},
            .text =
                u"Ｂ社に対する買掛金￥{A}の支払いのため、同社あての約束手形を振り出して渡した。",
            .lines = {dr(u"買掛金", 'A'), cr(u"支払手形", 'A')},
            .note =
                u"商品代金の支払いのために約束手形を振り出すと、手形の代金を支払う義務として支払手"
                u"形（負債）が増え、買掛金が減ります。",
            .offered = u"買掛金;支払手形;受取手形;当座預金;手形借入金;売掛金;未払金;仕入",
        },
        {
            .diff = 2,
            .topic = Topic::VouchersSlips,
            .title = u"証ひょう：振込依頼書（内金）",
            .steps = {draw('c', 3), draw('m', 8, 4), draw('X', 41, 10, 10000), draw('p', 3, 1),
                      calc('Y', [](const Vals &d) { return d['X'] / 10 * d['p']; })},
            .text =
                u"当社（株式会社みなと商会）は、{c?Ｂ商事株式会社|株式会社Ｃ物産|Ｄ産業株式会社}"
                u"に商"
                u"品を注文し、同社から次の振込依頼書を受け取ったので、依頼された金額を普通預金口座"
                u"から振り込んだ。商品はまだ受け取っていない。",
            .lines = {dr(u"前払金", 'Y'), cr(u"普通預金", 'Y')},
            .note =
                u"商品を受け取る前に支払った内金は、あとで商品を受け取る権利として前払金（資産）と"
                u"します。内金は注文代金￥{X} × {p#}割 ＝ ￥{Y}です。",
            .offered = u"前払金;普通預金;仕入;買掛金;前受金;仮払金;支払手数料;当座預金",
            .document = transferRequest,
        },
        {
            .diff = 2,
            .topic = Topic::VouchersSlips,
            .title = u"証ひょう：旅費交通費等報告書（仮払金の精算）",
            .steps = {draw('v', 2), draw('m', 8, 4), draw('E', 21, 10, 100), draw('F', 11, 10, 100),
                      draw('H', 8, 8, 1000), draw('g', 10, 1, 1000),
                      calc('S', [](const Vals &d) { return d['E'] + d['F'] + d['H']; }),
                      calc('K',
                           [](const Vals &d) {
                               // The advance K is worked back from the expenses S, so that the
                               // difference is exactly g. With S = 12500 and g = 1000, v = 0 gives
                               // an advance of 13500, and 1000 comes back in cash; v = 1 gives
                               // 11500, and 1000 more is paid out. The text and the two cash lines
                               // must read v in this same sense.
                               return d['v'] ? d['S'] - d['g'] : d['S'] + d['g'];
                           })},
            .text =
                u"出張から戻った従業員から次の旅費交通費等報告書が提出された。出張の前に旅費の概算"
                u"額"
                u"￥{K}を現金で渡し、仮払いとして記帳してある。報告にもとづいて精算し、差額は現金"
                u"で{v?受け取った|支払った}。",
            .lines = {dr(u"旅費交通費", 'S'),
                      dr(u"現金", [](const Vals &d) { return d['v'] ? 0 : d['g']; }),
                      cr(u"仮払金", 'K'),
                      cr(u"現金", [](const Vals &d) { return d['v'] ? d['g'] : 0; })},
            .note =
                u"報告書の合計￥{E} ＋ ￥{F} ＋ ￥{H} ＝ ￥{S}を旅費交通費とし、渡してあった仮払金"
                u"￥{K}をなくします。{v?使わなかった￥{K} － ￥{S} ＝ "
                u"￥{g}は現金で戻ってきました。|"
                u"足りなかった￥{S} － ￥{K} ＝ ￥{g}は現金で支払いました。}",
            .offered = u"旅費交通費;仮払金;現金;未払金;前払金;立替金;通信費;雑費",
            .document = travelReport,
        },
        {
            .diff = 2,
            .topic = Topic::VouchersSlips,
            .title = u"証ひょう：納付書・領収証書（法人税等・消費税）",
            .steps = {draw('v', 2), draw('A', 46, 5, 10000)},
            .text =
                u"当社は、{v?法人税等の中間申告を行い|前期の決算で計上した消費税の確定申告を行い}"
                u"、次の納付書・領収証書により普通預金口座から納付した。",
            .lines = {dr(u"{v?仮払法人税等|未払消費税}", 'A'), cr(u"普通預金", 'A')},
            .note =
                u"{v?中間申告で納めた法人税等は、決算で税額が確定するまで仮払法人税等（資産）とし"
                u"ます。|決算で未払消費税（負債）として計上した消費税を確定申告で納めたので、未払消"
                u"費税を減らします。}",
            .offered =
                u"仮払法人税等;未払法人税等;法人税、住民税及び事業税;未払消費税;仮払消費税;租税"
                u"公課;普通預金;当座預金",
            .document = taxPayment,
        },
        {
            .diff = 2,
            .topic = Topic::VouchersSlips,
            .title = u"証ひょう：売上集計表（現金とクレジット）",
            .steps = {draw('a', 4), draw('m', 8, 4), draw('Q', 10, 1, 5), draw('P', 41, 10, 100),
                      draw('R', 10, 1, 5), draw('U', 26, 5, 100),
                      calc('X', [](const Vals &d) { return d['Q'] * d['P']; }),
                      calc('Y', [](const Vals &d) { return d['R'] * d['U']; }),
                      calc('S', [](const Vals &d) { return d['X'] + d['Y']; }),
                      calc('T', [](const Vals &d) { return d['S'] / 10; }),
                      calc('G', [](const Vals &d) { return d['S'] + d['T']; }), draw('q', 5, 3),
                      calc('K', [](const Vals &d) { return d['G'] * d['q'] / 10 / 100 * 100; }),
                      calc('M', [](const Vals &d) { return d['G'] - d['K']; })},
            .text =
                u"当社の店舗で、本日の売上について次の売上集計表を作成した。代金のうち￥{K}はクレジ"
                u"ットカードで支払われ、残りは現金で受け取った。なお、消費税は税抜方式で記帳し、"
                u"信販会社への手数料は考えないものとする。",
            .lines = {dr(u"現金", 'M'), dr(u"クレジット売掛金", 'K'), cr(u"売上", 'S'),
                      cr(u"仮受消費税", 'T')},
            .note =
                u"税抜きの合計￥{X} ＋ ￥{Y} ＝ ￥{S}を売上とし、消費税￥{S} × １０％ ＝ ￥{T}は仮"
                u"受消費税とします。代金￥{G}のうちクレジットカード払いの￥{K}はクレジット売掛金（"
                u"資産）、残りの￥{G} － ￥{K} ＝ ￥{M}が現金です。",
            .offered =
                u"現金;クレジット売掛金;売上;仮受消費税;仮払消費税;売掛金;支払手数料;受取手形",
            .document = salesSummary,
        },
        {
            .diff = 2,
            .topic = Topic::VouchersSlips,
            .title = u"証ひょう：納品書兼請求書（送料あり）",
            .steps = {draw('c', 3), draw('a', 4), draw('m', 8, 4), draw('Q', 5, 1, 10),
                      draw('P', 41, 10, 100), draw('R', 5, 1, 10), draw('U', 26, 5, 100),
                      draw('F', 11, 5, 100),
                      calc('X', [](const Vals &d) { return d['Q'] * d['P']; }),
                      calc('Y', [](const Vals &d) { return d['R'] * d['U']; }),
                      calc('S', [](const Vals &d) { return d['X'] + d['Y'] + d['F']; }),
                      calc('T', [](const Vals &d) { return d['S'] / 10; }),
                      calc('G', [](const Vals &d) { return d['S'] + d['T']; })},
            .text =
                u"当社（株式会社みなと商会）は、{c?Ｂ商事株式会社|株式会社Ｃ物産|Ｄ産業株式会社}"
                u"から商品を仕入れ、品物とともに次の納品書兼請求書を受け取った。代金は請求書の支払"
                u"期限に支払う。なお、消費税は税抜方式で記帳している。",
            .lines = {dr(u"仕入", 'S'), dr(u"仮払消費税", 'T'), cr(u"買掛金", 'G')},
            .note =
                u"仕入先に払う送料は商品を仕入れるための付随費用なので、仕入原価に含めます。仕入は"
                u"￥{X} ＋ ￥{Y} ＋ ￥{F} ＝ ￥{S}、消費税￥{S} × １０％ ＝ ￥{T}は仮払消費税とし、"
                u"合計の￥{S} ＋ ￥{T} ＝ ￥{G}を買掛金とします。",
            .offered = u"仕入;仮払消費税;買掛金;発送費;未払金;仮受消費税;支払手数料;現金",
            .document = deliveryInvoice,
        },
        {
            .diff = 2,
            .topic = Topic::VouchersSlips,
            .title = u"証ひょう：普通預金通帳",
            .steps = {draw('v', 3), draw('m', 8, 4), draw('O', 51, 50, 10000),
                      draw('D', 41, 10, 10000), draw('N', 11, 5, 1000), draw('E', 21, 10, 1000)},
            .text =
                u"当社の普通預金通帳に次の記入があった。{m#}月{v?８|２０|２７}日の取引の仕訳を答え"
                u"なさい。なお、Ａ商店株式会社は当社の得意先で、同社との商品の売買はすべて掛けで行"
                u"っている。インターネット料金と電気料は、いずれも当社の事務所の今月分である。",
            .lines = {dr(u"{v?普通預金|通信費|水道光熱費}",
                         [](const Vals &d) {
                             // The amount has to follow the account names beside it: 0 is the
                             // transfer D, 1 the internet charge N and 2 the electricity E. This
                             // is also the order of the days in the question's text.
                             return d['v'] == 0 ? d['D'] : d['v'] == 1 ? d['N'] : d['E'];
                         }),
                      cr(u"{v?売掛金|普通預金}",
                         [](const Vals &d) {
                             // The same choice as on the debit side, repeated so that both sides
                             // carry one amount. Change the two together. The account differs for
                             // v = 0 alone, where the money comes in and 売掛金 is credited; for both
                             // charges the deposit account goes down.
                             return d['v'] == 0 ? d['D'] : d['v'] == 1 ? d['N'] : d['E'];
                         })},
            .note =
                u"通帳の「お預り金額」は普通預金の増加、「お支払金額」は減少です。{v?{m#}月８日の得"
                u"意先Ａ商店株式会社からの振込￥{D}は、掛け代金の受取りなので売掛金の回収です。|"
                u"{m#}月２０日のインターネット料金￥{N}は通信費（費用）です。|{m#}月２７日の電気料"
                u"￥{E}は水道光熱費（費用）です。}",
            .offered = u"普通預金;売掛金;通信費;水道光熱費;買掛金;当座預金;現金;支払手数料",
            .document = passbook,
        },
        {
            .diff = 3,
            .topic = Topic::VouchersSlips,
            .title = u"伝票：一部現金取引の振替伝票",
            .steps = {draw('v', 2), draw('m', 8, 4), draw('A', 46, 5, 10000), draw('b', 4, 1),
                      calc('B', [](const Vals &d) { return d['A'] / 10 * d['b']; }),
                      calc('C', [](const Vals &d) { return d['A'] - d['B']; })},
            .text =
                u"Ａ商店に商品￥{A}を売り上げ、代金のうち￥{B}は現金で受け取り、残額は掛けとした。"
                u"当社は入金伝票・出金伝票・振替伝票を使っており、この取引の入金伝票は次のとおり"
                u"である。この取引で起票する振替伝票の仕訳を答えなさい。",
            .lines = {dr(u"売掛金", [](const Vals &d) { return d['v'] ? d['A'] : d['C']; }),
                      cr(u"売上", [](const Vals &d) { return d['v'] ? d['A'] : d['C']; })},
            .note =
                u"{v?入金伝票の科目が売上なので、取引を現金の売上￥{B}"
                u"と掛けの売上に分けて起票してい"
                u"ます。振替伝票には掛けの分￥{A} － ￥{B} ＝ ￥{C}を記入します。|入金伝票の科目が"
                u"売掛金なので、いったん全額を掛けで売り上げ、そのうち￥{B}をすぐに現金で回収した"
                u"として起票しています。振替伝票には全額の￥{A}を掛けの売上として記入します。}",
            .offered = u"売掛金;売上;現金;前受金;受取手形;仕入;買掛金;未収入金",
            .document = partlyCashSlip,
        },
    };
    // The vector turns into a span that merely points at its elements. This holds after the return
    // because rows is static; an ordinary local vector would be gone by then and leave the caller
    // with a dangling view.
    return rows;
}

} // namespace kindtable
