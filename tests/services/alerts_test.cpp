/*
 * Drives the alert list without any drawing. show() records an alert and returns its id; a direct
 * answer, a cancel, a script or an automatic answer then settles it. The user's callback is held
 * back until poll(), so the tests poll before reading results. Button numbers count from 1, which
 * leaves 0 for a cancelled alert.
 */
#include "engine/alerts.hpp"

#include <gtest/gtest.h>

using namespace engine;

TEST(Alerts, RecordsAndWaitsForAnAnswer) {
    Alerts a;
    std::vector<int> got;
    int id = a.show("Network", "Connection lost", {"Retry", "Quit"}, [&](int i) { got.push_back(i); });
    EXPECT_GT(id, 0);
    ASSERT_EQ(a.shown().size(), 1u);
    EXPECT_EQ(a.shown()[0].title, "Network");
    EXPECT_EQ(a.shown()[0].message, "Connection lost");
    EXPECT_EQ(a.shown()[0].buttons, (std::vector<std::string>{"Retry", "Quit"}));
    EXPECT_TRUE(a.shown()[0].open);
    a.poll();
    EXPECT_TRUE(got.empty());  // nothing scripted: it stays open
    EXPECT_EQ(a.openIds(), std::vector<int>{id});
    EXPECT_EQ(a.top()->id, id);

    EXPECT_FALSE(a.answer(id, 3));   // out of range
    EXPECT_FALSE(a.answer(id, -1));
    // Id 99 was not handed out here; like the numbers out of range, it is refused and leaves the
    // alert open for the next answer.
    EXPECT_FALSE(a.answer(99, 1));
    EXPECT_TRUE(a.answer(id, 2));
    EXPECT_FALSE(a.answer(id, 1));   // already answered
    EXPECT_TRUE(got.empty());        // the callback runs on the loop
    a.poll();
    EXPECT_EQ(got, std::vector<int>{2});
    // A closed alert can still be looked up together with its answer, while top() only considers
    // open ones.
    EXPECT_FALSE(a.find(id)->open);
    EXPECT_EQ(a.find(id)->answer, 2);
    EXPECT_EQ(a.top(), nullptr);
    a.poll();
    EXPECT_EQ(got.size(), 1u);  // once only
}

TEST(Alerts, ScriptedAnswersGoToAlertsInOrder) {
    Alerts a;
    std::vector<std::string> got;
    // Two answers for three alerts: A takes 1, B takes 2, and C stays open until another number is
    // scripted.
    a.script({1, 2});
    a.show("A", "", {"ok"}, [&](int i) { got.push_back("A" + std::to_string(i)); });
    a.show("B", "", {"yes", "no"}, [&](int i) { got.push_back("B" + std::to_string(i)); });
    a.show("C", "", {"ok"}, [&](int i) { got.push_back("C" + std::to_string(i)); });
    a.poll();
    EXPECT_EQ(got, (std::vector<std::string>{"A1", "B2"}));
    EXPECT_EQ(a.openCount(), 1u);
    EXPECT_EQ(a.scriptedLeft(), 0u);
    a.script(1);
    a.poll();
    EXPECT_EQ(got.back(), "C1");
}

TEST(Alerts, CancelGivesZeroAndAutoAnswer) {
    Alerts a;
    std::vector<int> got;
    int id = a.show("T", "M", {"a", "b"}, [&](int i) { got.push_back(i); });
    EXPECT_TRUE(a.cancel(id));
    a.poll();
    EXPECT_EQ(got, std::vector<int>{0});
    a.setAutoAnswer(1);
    a.show("T", "M", {"a"}, [&](int i) { got.push_back(i); });
    // Adding 10 tells the two callbacks apart: both get 1, so the list gains 1 and 11.
    a.show("T", "M", {"a"}, [&](int i) { got.push_back(i + 10); });
    a.poll();
    EXPECT_EQ(got, (std::vector<int>{0, 1, 11}));
}

TEST(Alerts, CallbacksMayShowAnotherAlert) {
    Alerts a;
    std::vector<std::string> got;
    a.setAutoAnswer(1);
    a.show("first", "", {"next"}, [&](int) {
        got.push_back("first");
        a.show("second", "", {"done"}, [&](int) { got.push_back("second"); });
    });
    a.poll();
    EXPECT_EQ(got, std::vector<std::string>{"first"});  // the new alert waits for the next poll
    EXPECT_EQ(a.openCount(), 1u);
    a.poll();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
}

TEST(Alerts, PresenterHooks) {
    Alerts a;
    std::vector<std::string> log;
    a.onShow = [&](const AlertRecord& r) { log.push_back("show " + r.title); };
    // The hook reads *r.answer, so the answer must be stored before onClose runs.
    a.onClose = [&](const AlertRecord& r) { log.push_back("close " + r.title + " " + std::to_string(*r.answer)); };
    int id = a.show("Hi", "", {"x", "y"}, [&](int i) { log.push_back("cb " + std::to_string(i)); });
    a.answer(id, 2);
    a.poll();
    EXPECT_EQ(log, (std::vector<std::string>{"show Hi", "close Hi 2", "cb 2"}));
}
