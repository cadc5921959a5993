/*
 * Table tests for the filters behind the option boxes: a typed text goes through a filter, and
 * Check compares the text left in the box, whether it gets selected, and the value handed on. The
 * rows share a pattern: characters that do not fit are dropped, a number above the range becomes
 * the limit, and text without a usable number gets a fallback. In the last two cases the replaced
 * text is selected.
 */
#include "magnifier/OptionFilters.h"

#include <gtest/gtest.h>

using magnifier::OptionFilters;

namespace {

// One row of a table; an empty value means that the filter hands nothing on.
struct Case {
    const char* typed;
    const char* shown;
    bool selectAll;
    std::optional<double> value;
};

void Check(const Case& c, const OptionFilters::Outcome& outcome) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    EXPECT_EQ(outcome.text, QString::fromUtf8(c.shown));
    EXPECT_EQ(outcome.selectAll, c.selectAll);
    EXPECT_EQ(outcome.value.has_value(), c.value.has_value());
    // The check above does not stop the test, so both values must exist before they are read.
    if (outcome.value && c.value) {
        EXPECT_FLOAT_EQ(float(*outcome.value), float(*c.value));
    }
}

TEST(OptionFilters, ZoomBox) {
    const Case cases[] = {
        {"2", "2", false, 2},      {"2.5", "2.5", false, 2.5},
        {"250", "100", true, 100}, {"100", "100", false, 100},
        {"", "1", true, 1},        {".", "1", true, 1},
        {"0", "1", true, 1},       {"0.5", "1", true, 1},
        {"abc", "1", true, 1},     {"1a2", "12", false, 12},
        {"-3", "3", false, 3},     {"99999999999999999999999999", "100", true, 100},
        {"1.2.3", "1", true, 1},   {"1,5", "15", false, 15}, // a group separator is not kept
    };
    // The C locale fixes the point as decimal sign, whatever the machine's settings.
    for (const Case& c : cases)
        Check(c, OptionFilters::Zoom(QString::fromUtf8(c.typed), QLocale::c()));
    // The user's number format decides the decimal point.
    Check({"2,5", "2,5", false, 2.5}, OptionFilters::Zoom(QStringLiteral("2,5"), QLocale(QLocale::German)));
    EXPECT_FLOAT_EQ(OptionFilters::ZoomValue(QStringLiteral("2,5"), QLocale(QLocale::German)), 2.5f);
}

TEST(OptionFilters, RefreshBox) {
    const Case cases[] = {
        {"100", "100", false, 100},
        {"1", "1", false, 1},
        {"10000", "10000", false, 10000},
        {"10001", "10000", true, 10000},
        {"", "100", true, 100},
        {"x", "100", true, 100},
        {"0", "0", false, std::nullopt}, // a zero interval is not taken
        {"-5", "5", false, 5},
        {"12ms", "12", false, 12},
        {"99999999999999999999999999", "10000", true, 10000},
    };
    for (const Case& c : cases)
        Check(c, OptionFilters::RefreshDelay(QString::fromUtf8(c.typed)));
}

TEST(OptionFilters, OpacityBox) {
    // The box holds percent while the value is a fraction, so 50 gives 0.5.
    const Case cases[] = {
        {"100", "100", false, 1.0}, {"50", "50", false, 0.5}, // that opacity, not a transparent window
        {"1", "1", false, 0.01},    {"0", "0", false, 0.0},
        {"150", "100", true, 1.0},  {"", "100", true, 1.0},
        {"%", "100", true, 1.0},    {"99999999999999999999999999", "100", true, 1.0},
    };
    for (const Case& c : cases)
        Check(c, OptionFilters::Opacity(QString::fromUtf8(c.typed)));
}

} // namespace
