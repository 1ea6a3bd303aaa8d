#pragma once

#include <QList>
#include <QtGlobal>

#include <cstdint>
#include <random>

// The random source of the question bank: a double uniform over [0, 1).
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// The program's source: seeded once per run.
class Mt19937Random final : public RandomSource
{
public:
    explicit Mt19937Random(std::uint64_t seed) : engine_(seed) {}
    double next() override;

private:
    std::mt19937_64 engine_;
};

// A test's source: hands out the given draws in order, then fails loudly
// (a test that draws more than it scripted is wrong).
class ScriptedRandom final : public RandomSource
{
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> draws) : draws_(draws) {}
    void push(double d) { draws_.append(d); }
    double next() override;
    qsizetype remaining() const { return draws_.size() - pos_; }

private:
    QList<double> draws_;
    qsizetype pos_ = 0;
};

// Int(Rnd * count + first): first to first + count - 1, never first + count.
qint32 rndInt(RandomSource &rnd, qint32 count, qint32 first = 0);

// The draw that makes rndInt(count, first) give exactly `value` (for scripting tests).
double drawFor(qint32 value, qint32 count, qint32 first = 0);
// The largest double below 1: the top of every range.
constexpr double kTopDraw = 0.99999999999999989;
