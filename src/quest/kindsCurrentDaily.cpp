// The current edition's in-period transactions, vouchers (証ひょう) and slips (伝票). Their numbers
// follow those of kindsCurrent.cpp and kindsCurrentClosing.cpp: see kindTable.h.
#include "quest/kindTable.h"

#include "common/numfmt.h"

namespace kindtable {

namespace {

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
    const char16_t *name;
    const char16_t *bankName;
    const char16_t *registration;
};
constexpr std::array<Party, 3> kSuppliers = {{
    {u"Ｂ商事株式会社", u"Ｂ商事（株）", u"T3010401087215"},
    {u"株式会社Ｃ物産", u"（株）Ｃ物産", u"T6120001054830"},
    {u"Ｄ産業株式会社", u"Ｄ産業（株）", u"T8011101032467"},
}};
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
    return s(u"×年") + numfmt::fullWidth(month) + s(u"月") + numfmt::fullWidth(day) + s(u"日");
}

// the last day of a month of a year without 29 February
qint32 monthEnd(qint32 month)
{
    static constexpr std::array<qint32, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[size_t((month - 1) % 12)];
}

Document invoice(const Vals &d, bool sale)
{
    const Party &other = (sale ? kCustomers : kSuppliers)[size_t(d['c'])];
    const auto &goods = kGoods[size_t(d['a'])];
    const qint32 month = d['m'];
    Document doc;
    doc.form = Document::Form::Invoice;
    doc.title = sale ? s(u"請　求　書（控）") : s(u"請　求　書");
    // the day moves with the month, so that papers of one month look alike only in it
    doc.date = dateText(month, (month * 7) % 25 + 1);
    doc.issuer = sale ? s(kUs) : s(other.name);
    doc.registration = sale ? s(kOurRegistration) : s(other.registration);
    doc.receiver = (sale ? s(other.name) : s(kUs)) + s(u"　御中");
    doc.items = {{s(goods[0]), d['Q'], d['P'], d['X'], {}},
                 {s(goods[1]), d['R'], d['U'], d['Y'], {}}};
    doc.tax = d['T'];
    doc.total = d['G'];
    doc.remark = s(u"お支払期限：") + dateText(month % 12 + 1, monthEnd(month % 12 + 1));
    return doc;
}

// the draws of an invoice: the counterpart, the goods, the month, two items, 10 % tax on
// their sum
constexpr std::array<Step, 12> kInvoiceSteps = {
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
constexpr std::array<const char16_t *, 4> kEquipmentService = {u"配送・設定料", u"配送・設定料",
                                                               u"配送・設置料", u"配送・設置料"};

Document receiptEquipment(const Vals &d)
{
    const size_t a = size_t(d['a']);
    Document doc;
    doc.form = Document::Form::Receipt;
    doc.title = s(u"領　収　書");
    doc.date = dateText(d['m'], 3 + d['m']);
    doc.issuer = s(u"Ｃ電器株式会社");
    doc.receiver = s(kUs) + s(u"　様");
    doc.items = {{s(kEquipment[a]), 1, d['P'], d['P'], {}},
                 {s(kEquipmentService[a]), 1, d['F'], d['F'], {}}};
    doc.tax = d['T'];
    doc.total = d['G'];
    // what is received for: the equipment and its service, as the total includes both
    doc.remark = s(kEquipment[a]) + s(u"代金（") + s(kEquipmentService[a]) + s(u"を含む）として");
    return doc;
}

constexpr std::array<const char16_t *, 3> kHotels = {u"Ｅホテル株式会社", u"株式会社Ｇイン",
                                                     u"Ｈ観光ホテル株式会社"};

Document receiptHotel(const Vals &d)
{
    Document doc;
    doc.form = Document::Form::Receipt;
    doc.title = s(u"領　収　書");
    doc.date = dateText(d['m'], 10 + d['n']);
    doc.issuer = s(kHotels[size_t(d['h'])]);
    doc.receiver = s(kUs) + s(u"　様");
    doc.items = {
        {s(u"宿泊料　") + numfmt::fullWidth(d['n']) + s(u"泊"), d['n'], d['R'], d['H'], {}}};
    doc.total = d['H'];
    doc.remark = s(u"宿泊料（消費税を含む）として");
    return doc;
}

Document bankStatement(const Vals &d)
{
    const qint32 month = d['m'];
    const QString m = QString::number(month) + u'/';
    Document doc;
    doc.form = Document::Form::BankStatement;
    doc.title = s(u"当座勘定照合表");
    doc.issuer = s(u"Ｄ銀行　本店");
    doc.receiver = s(kUs) + s(u"　様");
    doc.account = s(u"当座預金　口座番号 0123456");
    doc.period = dateText(month, 1) + s(u"〜") + dateText(month, monthEnd(month));
    doc.opening = d['O'];
    doc.balances = true;
    doc.items = {
        {s(u"振込　") + s(kCustomers[0].bankName), 0, 0, d['D'], m + QString::number(d['x'])},
        {s(u"振込　") + s(kSuppliers[0].bankName), 0, 0, -d['W'], m + QString::number(d['y'])}};
    return doc;
}

Document cashSlip(const Vals &d, bool in)
{
    static const char16_t *const inAccounts[] = {u"売掛金", u"前受金", u"受取手数料"};
    static const char16_t *const inMemos[] = {u"Ａ商店　売掛金の回収", u"Ａ商店　注文の内金",
                                              u"Ａ商店　仲介の手数料"};
    static const char16_t *const outAccounts[] = {u"買掛金", u"旅費交通費", u"消耗品費"};
    static const char16_t *const outMemos[] = {u"Ｂ商事　買掛金の支払い", u"タクシー代",
                                               u"コピー用紙代"};
    const size_t v = size_t(d['v']);
    Document doc;
    doc.form = in ? Document::Form::CashInSlip : Document::Form::CashOutSlip;
    doc.title = in ? s(u"入　金　伝　票") : s(u"出　金　伝　票");
    doc.date = s(u"×年６月１日");
    doc.lines = {
        {s(in ? inAccounts[v] : outAccounts[v]), d['A'], {}, 0, s(in ? inMemos[v] : outMemos[v])}};
    return doc;
}

Document transferSlip(const Vals &d)
{
    static const char16_t *const debits[] = {u"仕入", u"売掛金", u"受取手形"};
    static const char16_t *const credits[] = {u"買掛金", u"売上", u"売掛金"};
    static const char16_t *const memos[] = {u"Ｂ商事から掛けで仕入れ", u"Ａ商店へ掛けで売上げ",
                                            u"Ａ商店の売掛金を約束手形で回収"};
    const size_t v = size_t(d['v']);
    Document doc;
    doc.form = Document::Form::TransferSlip;
    doc.title = s(u"振　替　伝　票");
    doc.date = s(u"×年６月２日");
    doc.lines = {{s(debits[v]), d['A'], s(credits[v]), d['A'], s(memos[v])}};
    return doc;
}

} // namespace

std::span<const KindRow> kindsCurrentDaily()
{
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
            .steps = {draw('v', 3), draw('A', 46, 5, 1000)},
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
            .steps = {draw('v', 3), draw('A', 46, 5, 1000)},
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
            .steps = {draw('v', 3), draw('A', 46, 5, 10000)},
            .text = u"次の振替伝票に記入された取引の仕訳を答えなさい。",
            .lines = {dr(u"{v?仕入|売掛金|受取手形}", 'A'), cr(u"{v?買掛金|売上|売掛金}", 'A')},
            .note = u"振替伝票は現金の出入りのない取引の伝票で、書かれた借方科目と貸方科目がそのま"
                    u"ま仕訳になります。",
            .offered = u"仕入;買掛金;売掛金;売上;受取手形;支払手形;現金;当座預金",
            .document = transferSlip,
        },
    };
    return rows;
}

} // namespace kindtable
