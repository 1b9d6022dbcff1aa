// The month calendar: its pages from the start month to now (across a year boundary), the grid
// of a page, which days can be chosen, selecting by tap and by date, page turns by swipe, and
// the "Calendar" layout element. Dates are local time in a zone with daylight saving.
#include <ctime>
#include <string>

#include "Classes/Sounds.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "framework/utils/TimeUtils.h"
#include "framework/widget/calendar/CalendarView.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::Vec2;

// Local midnight is an hour away from UTC in winter and two in summer, so code that assumes one
// fixed offset fails for half of the year.
constexpr const char* kZone = "Europe/Berlin";
// A page of 7 cells of 70 with 10 between them, and 6 rows likewise: pitches of 80.
const engine::Size kPageSize(550, 470);

// Gives local time as seconds since the epoch. The hours are added as plain seconds, which matches
// the wall clock except on a day when the clocks change; the dates used with an hour here are not
// such days.
int64_t at(int year, int month, int day, int hour = 0) { return localMidnight({year, month, day}) + hour * 3600; }

// Answers the calendar from plain fields that a test sets, and counts the reports it gets back.
// Tests compare the counters with earlier values to see how often they were told.
class Delegate : public CalendarViewDelegate {
public:
    int64_t getStartDate() override { return start; }
    DayView* createDayView(int year, int month, int day) override { return create<DayView>(year, month, day); }
    // Year and month are ignored, so each page is offered the same day. A number the month does
    // not have, such as 32, selects nothing.
    int getDefaultDay(int, int) override { return defaultDay; }
    void onPageChanged() override { ++pageChanges; }
    void onDateSelected() override { ++selections; }

    int64_t start = 0;
    int defaultDay = 0;
    int pageChanges = 0;
    int selections = 0;
};

class CalendarTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must come before a test computes a date: at(), the day cells and the month pages all
        // work in local time.
        setTimeZone(kZone);
        _scene = runScene();
    }
    // "Now" becomes noon of that day.
    static void setToday(int year, int month, int day) { engine::Clock::setEpoch(static_cast<double>(at(year, month, day, 12))); }

    // A calendar of one page size in the middle of the scene, with the test's delegate.
    CalendarView* makeCalendar() {
        // The pages exist as soon as this returns, built from the clock and the delegate's start
        // date. A test therefore calls setToday and sets _delegate.start first; a later change
        // needs makeContent.
        CalendarView* calendar = make<CalendarView>(_scene);
        calendar->setContentSize(kPageSize);
        calendar->setPosition(375, 800);
        calendar->setDelegate(&_delegate);
        return calendar;
    }
    // Gives null when the item is not a MonthView, so tests can check the type along with the
    // page.
    static MonthView* page(CalendarView* calendar, long index) {
        return dynamic_cast<MonthView*>(calendar->getItem(index));
    }
    // A month page in no calendar, filled.
    MonthView* filledMonth(int year, int month) {
        MonthView* view = make<MonthView>(_scene, year, month);
        view->setContentSize(kPageSize);
        view->setDelegate(&_delegate);
        // active() is what creates the day cells. In a calendar it runs when the page comes into
        // view; here it is called by hand.
        view->active();
        return view;
    }
    // World coordinates, as tap and drag need them, whatever the node's parents and positions are.
    static Vec2 centreOf(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    // Counts the plays of the click sound since the log was last cleared, leaving out other sounds
    // and other kinds of call.
    static size_t clickSounds() {
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::getCalls())
            if (call.kind == engine::AudioEngine::CallKind::Play && call.path == Sounds::effectPath(Sounds::kSfxClick)) ++n;
        return n;
    }

    engine::Scene* _scene = nullptr;
    Delegate _delegate;
};

// --- dates ---

TEST_F(CalendarTest, MonthCountsAndDayNumbers) {
    // Both end months count, however few of their days are covered. 30 November to 1 February
    // touches November, December, January and February, so 4; January 2023 to January 2025 is 24 +
    // 1 = 25.
    struct Case {
        int64_t start, end, months;
    };
    const Case cases[] = {
        {at(2025, 2, 1), at(2025, 2, 28, 23), 1},
        {at(2024, 11, 30), at(2025, 2, 1), 4},
        {at(2023, 1, 15), at(2025, 1, 15), 25},
    };
    for (const Case& c : cases) EXPECT_EQ(getNumOfMonth(c.start, c.end), c.months) << c.start;

    // Differences of day numbers must be true day counts. 2023 has no 29 February, so 1 March
    // follows the 28th directly; in 2024 the same two dates are 2 apart.
    EXPECT_EQ(dayNumber({2023, 3, 1}) - dayNumber({2023, 2, 28}), 1);
    EXPECT_EQ(dayNumber({2024, 3, 1}) - dayNumber({2024, 2, 29}), 1);
    EXPECT_EQ(dayNumber({2024, 3, 1}) - dayNumber({2024, 2, 28}), 2);
    EXPECT_EQ(dayNumber({2025, 1, 1}) - dayNumber({2024, 12, 31}), 1);
}

TEST_F(CalendarTest, DayDateIsLocalMidnightAlsoInSummer) {
    // January is in winter time and July in summer time. With the winter offset applied to both,
    // the July date would read as 01:00.
    for (int month : {1, 7}) {
        DayView* day = create<DayView>(2024, month, 15);
        std::time_t t = static_cast<std::time_t>(day->getDate());
        std::tm local{};
        localtime_r(&t, &local);
        EXPECT_EQ(local.tm_hour, 0) << "month " << month;
        EXPECT_EQ(local.tm_mday, 15);
        EXPECT_EQ(local.tm_mon + 1, month);
    }
}

// --- day cells ---

TEST_F(CalendarTest, OnlyTodayAndEarlierDaysAreSelectableAndLookIt) {
    setToday(2024, 3, 15);
    struct Case {
        int year, month, day;
        bool selectable;
    };
    // The dates across a year boundary catch a comparison by month or day alone: 31 December 2023
    // has the larger month and day but is earlier, and 1 January 2025 has the smaller ones but is
    // later.
    const Case cases[] = {
        {2024, 3, 15, true}, {2024, 3, 14, true}, {2023, 12, 31, true}, {2024, 3, 16, false}, {2025, 1, 1, false},
    };
    for (const Case& c : cases) {
        DayView* day = create<DayView>(c.year, c.month, c.day);
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        EXPECT_EQ(day->isSelectable(), c.selectable);
        EXPECT_EQ(day->getLabel()->getTextColor(),
                  c.selectable ? engine::Color4B(77, 89, 117, 255) : engine::Color4B(204, 206, 211, 255));
    }
}

TEST_F(CalendarTest, DayCellShowsItsNumberAndTheSelectorWhenSelected) {
    setToday(2024, 3, 15);
    DayView* day = create<DayView>(2024, 3, 9);
    EXPECT_EQ(day->getContentSize(), engine::Size(70, 70));
    EXPECT_EQ(day->getTag(), 9);
    EXPECT_EQ(day->getLabel()->getString(), "9");
    EXPECT_EQ(day->getLabel()->getPosition(), Vec2(35, 35));
    // The selector sprite is made the first time the day is selected, so days never chosen do not
    // carry one.
    EXPECT_EQ(day->getSelector(), nullptr);

    day->setSelected(true);
    engine::Sprite* selector = day->getSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getParent(), day);
    // A negative order draws the selector behind the day's own label, so the number stays readable
    // on it.
    EXPECT_EQ(selector->getLocalZOrder(), -1);
    EXPECT_EQ(selector->getPosition(), Vec2(35, 35));
    EXPECT_TRUE(selector->isVisible());
    EXPECT_EQ(day->getLabel()->getTextColor(), engine::Color4B::WHITE);

    day->setSelected(false);
    day->setSelected(true);
    EXPECT_EQ(day->getSelector(), selector) << "made once";
    day->setSelected(false);
    EXPECT_FALSE(selector->isVisible());
    EXPECT_EQ(day->getLabel()->getTextColor(), engine::Color4B(77, 89, 117, 255));
}

// --- a month page ---

TEST_F(CalendarTest, PageGridPutsDayOneUnderItsWeekdayAndWrapsAfterSaturday) {
    // Today lies after both months, so the days on the pages are all past ones.
    setToday(2024, 12, 1);
    struct Case {
        int year, month;  // June 2024 begins on a Saturday, March 2024 on a Friday
        int day;
        int column, row;
    };
    const Case cases[] = {
        {2024, 6, 1, 6, 0}, {2024, 6, 2, 0, 1}, {2024, 6, 30, 0, 5}, {2024, 3, 1, 5, 0}, {2024, 3, 31, 0, 5},
    };
    for (const Case& c : cases) {
        MonthView* month = filledMonth(c.year, c.month);
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        // One child for each day and nothing else: the cells before day one are left empty, not
        // filled with blank views.
        EXPECT_EQ(month->getChildrenCount(), static_cast<size_t>(daysInMonth(c.year, c.month)));
        DayView* day = month->getDayView(c.day);
        ASSERT_NE(day, nullptr);
        // Positions are cell centres, 35 in from the edge and 80 apart. y grows upwards, so row 0
        // is at 470 - 35 = 435. 30 June is in column 0 of row 5, at (35, 35).
        EXPECT_EQ(day->getPosition(), Vec2(35 + 80.0f * c.column, 470 - 35 - 80.0f * c.row));
    }
}

TEST_F(CalendarTest, PageGridKeepsInsideTheCalendarMargins) {
    setToday(2024, 6, 30);
    _delegate.start = at(2024, 6, 1);
    CalendarView* calendar = make<CalendarView>(_scene);
    calendar->setMargin(engine::Rect(10, 20, 30, 40));  // left, top, right, bottom
    calendar->setContentSize(kPageSize);
    calendar->setDelegate(&_delegate);
    MonthView* june = page(calendar, 0);
    ASSERT_NE(june, nullptr);
    EXPECT_EQ(june->getMargin(), engine::Rect(10, 20, 30, 40));
    june->active();
    // Pitches: 70 + (550 - 40 - 490) / 6 across, 70 + (470 - 60 - 420) / 5 down.
    const float across = 70 + 20.0f / 6, down = 70 - 10.0f / 5;
    // Day 1 is a Saturday in the last column: 45 + 6 * 73.33 = 485, so its right edge at 520 keeps
    // the margin of 30. Day 2 opens the next row, 68 lower. The sixth row is then centred at 415 -
    // 5 * 68 = 75, and its lower edge at 40 meets the bottom margin.
    Vec2 first = june->getDayView(1)->getPosition(), second = june->getDayView(2)->getPosition();
    EXPECT_FLOAT_EQ(first.x, 10 + 35 + 6 * across);
    EXPECT_FLOAT_EQ(first.y, 470 - 35 - 20);
    EXPECT_FLOAT_EQ(second.x, 10 + 35);
    EXPECT_FLOAT_EQ(second.y, 470 - 35 - 20 - down);
    EXPECT_EQ(make<MonthView>(nullptr, 2024, 6)->getMargin(), engine::Rect()) << "no calendar around it";
}

TEST_F(CalendarTest, PageFillsOnceOnlyWithADelegateAndSelectsTheDefaultDay) {
    setToday(2024, 3, 15);
    MonthView* orphan = make<MonthView>(_scene, 2024, 3);
    // Without a delegate the page must not count as filled, so that it can still be filled once it
    // has one.
    orphan->active();
    EXPECT_FALSE(orphan->isFilled());
    EXPECT_EQ(orphan->getChildrenCount(), 0u);

    _delegate.defaultDay = 12;
    MonthView* march = filledMonth(2024, 3);
    // The second call must change nothing: repeated, it would add another 31 cells and report the
    // default day again.
    march->active();
    EXPECT_EQ(march->getChildrenCount(), 31u);
    EXPECT_EQ(_delegate.selections, 1);
    ASSERT_NE(march->getSelectedDayView(), nullptr);
    EXPECT_EQ(march->getSelectedDayView()->getDay(), 12);
    EXPECT_EQ(march->getSelectedDate(), at(2024, 3, 12));

    _delegate.defaultDay = 32;  // not in the month: nothing selected, nobody told
    MonthView* other = filledMonth(2024, 3);
    EXPECT_EQ(other->getSelectedDayView(), nullptr);
    EXPECT_EQ(other->getSelectedDate(), 0);
    // A zero date means no date. The count below is still 1, from the first page alone.
    other->setSelectedDate(0);
    EXPECT_EQ(_delegate.selections, 1);
}

TEST_F(CalendarTest, TappingAFutureDayDoesNothingAndAPastDaySelectsWithTheClick) {
    setToday(2024, 3, 15);
    _delegate.start = at(2024, 3, 1);
    _delegate.defaultDay = 15;
    CalendarView* calendar = makeCalendar();
    // The time of day is dropped: 9:00 on the 15th selects the cell of the 15th.
    calendar->setSelectedDate(at(2024, 3, 15, 9));
    tick(0);
    MonthView* march = page(calendar, 0);
    ASSERT_TRUE(march->isFilled());
    DayView* today = march->getDayView(15);
    ASSERT_EQ(march->getSelectedDayView(), today);
    // Setting up has already reported selections, so the count is taken here and compared later.
    // The sound log is cleared for the same reason.
    const int selections = _delegate.selections;
    engine::AudioEngine::clearCalls();

    tap(centreOf(march->getDayView(16)));
    EXPECT_EQ(march->getSelectedDayView(), today);
    EXPECT_EQ(_delegate.selections, selections);
    EXPECT_EQ(clickSounds(), 0u);

    DayView* earlier = march->getDayView(3);
    // A tap on a past day moves the selection: the old cell is released, the delegate is told once
    // and the click plays once.
    tap(centreOf(earlier));
    EXPECT_EQ(march->getSelectedDayView(), earlier);
    EXPECT_TRUE(earlier->isSelected());
    EXPECT_FALSE(today->isSelected());
    EXPECT_EQ(_delegate.selections, selections + 1);
    EXPECT_EQ(clickSounds(), 1u);
    // The date of a selected day is its local midnight, not the moment of the tap.
    EXPECT_EQ(calendar->getSelectedDate(), at(2024, 3, 3));
    EXPECT_EQ(calendar->getSelectedDayView(), earlier);
}

// --- the calendar ---

TEST_F(CalendarTest, PagesRunFromTheStartMonthToNowAcrossTheYearBoundary) {
    setToday(2025, 2, 10);
    _delegate.start = at(2024, 11, 5, 15);
    CalendarView* calendar = makeCalendar();
    // Day and hour of the start do not matter, only its month: November, December, January and
    // February make 4 pages.
    ASSERT_EQ(calendar->getItems().size(), 4u);
    const int expected[4][2] = {{2024, 11}, {2024, 12}, {2025, 1}, {2025, 2}};
    for (long i = 0; i < 4; ++i) {
        MonthView* month = page(calendar, i);
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->getYear(), expected[i][0]);
        EXPECT_EQ(month->getMonth(), expected[i][1]);
        EXPECT_FALSE(month->isFilled()) << "empty until it comes into view";
        EXPECT_EQ(month->getContentSize(), kPageSize);
        EXPECT_EQ(month->getDelegate(), &_delegate);
    }

    _delegate.start = at(2025, 2, 1);
    // Changing the delegate's start has no effect by itself; makeContent asks for it again and
    // rebuilds the pages.
    calendar->makeContent();
    EXPECT_EQ(calendar->getItems().size(), 1u) << "a start in the current month gives one page";
}

TEST_F(CalendarTest, SettingADateTurnsToItsMonthAndSelectsTheDay) {
    setToday(2025, 2, 10);
    _delegate.start = at(2024, 11, 5);
    CalendarView* calendar = makeCalendar();
    // The calendar reports the date of its current page, and 0 as long as no day is selected
    // there.
    EXPECT_EQ(calendar->getSelectedDate(), 0);

    calendar->setSelectedDate(at(2024, 12, 25, 18));
    // Index 0 is November, the start month, so December is 1. The page turns and is filled inside
    // the call, with no frame in between.
    EXPECT_EQ(calendar->getCurrentPageIndex(), 1);
    ASSERT_TRUE(page(calendar, 1)->isFilled());
    EXPECT_EQ(calendar->getSelectedDate(), at(2024, 12, 25));

    // Before the first page or after the last: unchanged.
    for (int64_t outside : {at(2024, 10, 31), at(2025, 3, 1)}) {
        calendar->setSelectedDate(outside);
        EXPECT_EQ(calendar->getCurrentPageIndex(), 1);
        EXPECT_EQ(calendar->getSelectedDate(), at(2024, 12, 25));
    }
    // Jumping to a date fills the page it lands on. The first and last pages stay empty, and the
    // refused dates have not touched them either.
    EXPECT_FALSE(page(calendar, 0)->isFilled());
    EXPECT_FALSE(page(calendar, 3)->isFilled());

    // The default day is asked for at the moment of the call and applied to the current page, here
    // December, replacing the 25th.
    _delegate.defaultDay = 2;
    calendar->selectDefaultDay();
    EXPECT_EQ(calendar->getSelectedDate(), at(2024, 12, 2));
}

TEST_F(CalendarTest, SwipingTurnsOnePageFillsItAndReportsEachChangeOnce) {
    setToday(2025, 2, 10);
    _delegate.start = at(2024, 11, 5);
    _delegate.defaultDay = 1;
    CalendarView* calendar = makeCalendar();
    calendar->setSelectedDate(at(2024, 11, 20));
    tick(0);
    // How often the first page is reported is left open, so later changes are counted from this
    // value.
    const int reported = _delegate.pageChanges;
    EXPECT_GE(reported, 1) << "the first current page is reported too";
    ASSERT_FALSE(page(calendar, 1)->isFilled());

    const Vec2 centre = centreOf(calendar);
    // From right to left, 400 across a page 550 wide, which brings in the next month. The tick of
    // a second afterwards gives the page turn time to come to rest.
    drag(centre + Vec2(200, 0), centre - Vec2(200, 0));
    tick(1);
    EXPECT_EQ(calendar->getCurrentPageIndex(), 1);
    EXPECT_TRUE(page(calendar, 1)->isFilled());
    EXPECT_EQ(_delegate.pageChanges, reported + 1);
    EXPECT_EQ(calendar->getSelectedDate(), at(2024, 12, 1)) << "the new page's default day";
    EXPECT_EQ(page(calendar, 0)->getSelectedDate(), at(2024, 11, 20)) << "each page keeps its own";

    // Going back to a page already filled still counts as a page change and is reported once.
    drag(centre - Vec2(200, 0), centre + Vec2(200, 0));
    tick(1);
    EXPECT_EQ(calendar->getCurrentPageIndex(), 0);
    EXPECT_EQ(_delegate.pageChanges, reported + 2);
}

TEST_F(CalendarTest, WithoutADelegateThereAreNoPages) {
    CalendarView* calendar = make<CalendarView>(_scene);
    calendar->setContentSize(kPageSize);
    // An explicit null delegate is allowed. The size and date calls around it must then do
    // nothing, as there is no start date to build pages from.
    calendar->setDelegate(nullptr);
    calendar->setSelectedDate(at(2024, 1, 1));
    EXPECT_TRUE(calendar->getItems().empty());
    EXPECT_EQ(calendar->getSelectedDate(), 0);
    // The scroll settings belong to the calendar itself and hold even with no pages in it.
    EXPECT_TRUE(calendar->isBounceEnabled());
    EXPECT_FALSE(calendar->isScrollBarEnabled());
}

TEST_F(CalendarTest, LayoutElementMakesACalendarWithItsMargin) {
    struct Case {
        const char* xml;
        engine::Rect margin;
    };
    const Case cases[] = {
        {"<Calendar size=\"550,470\" margin=\"10,20,30,40\"/>", engine::Rect(10, 20, 30, 40)},
        {"<Calendar size=\"550,470\"/>", engine::Rect()},
    };
    for (const Case& c : cases) {
        // The cast checks that the "Calendar" element really creates a CalendarView and not just
        // some node. Without a margin attribute the margin is zero on each side.
        auto* calendar = dynamic_cast<CalendarView*>(makeNodeWithXmlData(_scene, c.xml, nlohmann::json::object()));
        ASSERT_NE(calendar, nullptr) << c.xml;
        EXPECT_EQ(calendar->getMargin(), c.margin) << c.xml;
    }
}

}  // namespace
}  // namespace kavren
