/*
 * Checks how a Subject tells its observers about changes and about its own end, also when
 * observers leave in the middle of an announcement. Probes append "name:kind" to a shared log,
 * where kind 2 stands for changed and 1 for gone, and the tests compare the whole log, so order
 * and repetition count as much as content. Announcing a change also sets a global modified flag,
 * which the fixture clears before and after a test. Further tests cover copying, visiting in
 * attachment order and storing a visitor.
 */
#include "framework/ObjectFactory.h"
#include "framework/observers/IObserver.h"
#include "framework/observers/Modified.h"
#include "framework/observers/ObserverRef.h"
#include "framework/observers/ObserverVisitor.h"
#include "framework/observers/Subject.h"
#include "framework/observers/UpdateData.h"
#include "framework/observers/Visitor.h"
#include "support/StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Logs each announcement as "name:kind" and may act while being told.
class Probe : public ObserverRef {
public:
    // Keeps a reference to the log, so the log must outlive the probe. A null subject leaves the
    // probe unattached.
    Probe(std::string name, Log& log, Subject* subject = nullptr, bool goneOnly = false)
        : name_(std::move(name))
        , log_(log)
        , goneOnly_(goneOnly)
    {
        // Attaches in the body, after goneOnly_ has been set, so hearsOnlyGone() already answers
        // correctly while the subject takes the probe in.
        setSubject(subject);
    }
    // Logs first, so the entry stays whatever the action does. The base update comes last and
    // still uses this object: an action may detach its own probe but must not delete it.
    void update(UpdateData* data) override
    {
        log_.push_back(name_ + ":" + std::to_string(data->kind()));
        if (action)
            action();
        ObserverRef::update(data);
    }
    bool hearsOnlyGone() const override { return goneOnly_; }
    std::function<void()> action;

private:
    std::string name_;
    Log& log_;
    bool goneOnly_;
};

class SubjectTest : public ::testing::Test {
protected:
    void SetUp() override { setModified(false); }
    void TearDown() override { setModified(false); }
    Log log;
};

TEST_F(SubjectTest, AnnouncementsReachTheLastAttachedFirstAndMarkTheDesignModified)
{
    Subject subject;
    subject.notifyChanged();
    EXPECT_TRUE(isModified()) << "even without observers";

    setModified(false);
    // The subject is declared before the probes and so outlives them; they are still able to
    // detach when they are destroyed. Construction order is attachment order.
    Probe a("A", log, &subject), b("B", log, &subject), c("C", log, &subject);
    subject.notifyChanged();
    subject.notifyGone();
    EXPECT_EQ(log, (Log{"C:2", "B:2", "A:2", "C:1", "B:1", "A:1"}));
    EXPECT_TRUE(isModified());
}

TEST_F(SubjectTest, ModifiedFlagKeeperPutsTheFlagBack)
{
    // Both starting values are needed: a keeper that simply cleared the flag would pass with false
    // and fail with true.
    for (bool before : {false, true}) {
        setModified(before);
        {
            ModifiedFlagKeeper keep;
            Subject().notifyChanged();
            EXPECT_TRUE(isModified());
        }
        EXPECT_EQ(isModified(), before);
    }
}

TEST_F(SubjectTest, ObserversThatHearOnlyGoneKeepTheirPlaceAmongTheOthers)
{
    Subject subject;
    // The two kinds alternate on purpose, so that a mix-up of their order would show.
    Probe a("A", log, &subject), w("W", log, &subject, true), b("B", log, &subject), v("V", log, &subject, true);
    subject.notifyChanged();
    EXPECT_EQ(log, (Log{"B:2", "A:2"}));

    class Seen : public ObserverVisitor {
    public:
        void visit(IObserver* observer) override { seen.push_back(observer); }
        std::vector<IObserver*> seen;
    } visitor;
    subject.visitObservers(&visitor);
    // The visitor meets both kinds, newest first, although W and V were left out of the changed
    // announcement.
    EXPECT_EQ(visitor.seen, (std::vector<IObserver*>{&v, &b, &w, &a}));

    log.clear();
    subject.notifyGone();
    // Telling one kind after the other would give V, W, B, A; the order of attachment has to hold
    // across both.
    EXPECT_EQ(log, (Log{"V:1", "B:1", "W:1", "A:1"}));
}

// Four observers o0..o3 attached in that order (told o3 first). While one of them is told
// it detaches or deletes some: everyone still attached is told exactly once, and no
// observer is told after it has gone. Told of Gone, o1 and o2 are observers that hear
// only Gone, kept apart from the others.
TEST_F(SubjectTest, ObserversLeavingDuringAnAnnouncementBreakNothing)
{
    // The actor is the probe that acts while being told, and detached lists the indexes it
    // removes. Expected entries are written for a changed announcement.
    struct Case {
        const char* what;
        int actor;
        std::vector<int> detached;
        bool deleteThem;
        Log expected;
    };
    // An observer that has already been told keeps its log entry. In the last case o3 is told,
    // then o2 deletes 0, 1 and 3, which leaves o3 and o2 in the log.
    const Case cases[] = {
        {"itself", 3, {3}, false, {"o3:2", "o2:2", "o1:2", "o0:2"}},
        {"one not yet told", 3, {1}, false, {"o3:2", "o2:2", "o0:2"}},
        {"one already told", 1, {3}, false, {"o3:2", "o2:2", "o1:2", "o0:2"}},
        {"itself and the next", 2, {2, 1}, false, {"o3:2", "o2:2", "o0:2"}},
        {"the next, deleted", 3, {2}, true, {"o3:2", "o1:2", "o0:2"}},
        {"all others, deleted", 2, {0, 1, 3}, true, {"o3:2", "o2:2"}},
    };
    for (const Case& test : cases)
        for (const bool gone : {false, true}) {
            SCOPED_TRACE(std::string(test.what) + (gone ? ", gone" : ", changed"));
            Log told;
            Subject subject;
            std::vector<std::unique_ptr<Probe>> probes;
            // The middle two hear only Gone in the gone run alone; in the changed run they would
            // otherwise be missing from the log.
            for (int i = 0; i < 4; ++i)
                probes.push_back(std::make_unique<Probe>("o" + std::to_string(i), told, &subject,
                                                         gone && (i == 1 || i == 2)));
            probes[std::size_t(test.actor)]->action = [&] {
                for (int i : test.detached) {
                    // Deleting goes through the probe's destructor, which detaches it; the other
                    // branch detaches a probe that lives on. The deleting cases do not list the
                    // actor itself.
                    if (test.deleteThem)
                        probes[std::size_t(i)].reset();
                    else
                        probes[std::size_t(i)]->setSubject(nullptr);
                }
            };
            if (gone)
                subject.notifyGone();
            else
                subject.notifyChanged();
            // The kind is the last character of an entry, so "o3:2" becomes "o3:1" for the gone
            // run.
            Log expected = test.expected;
            for (std::string& entry : expected)
                entry.back() = gone ? '1' : '2';
            EXPECT_EQ(told, expected);
        }
}

TEST_F(SubjectTest, AnObserverAttachedTwiceIsToldTwiceUntilOneDetach)
{
    Subject subject;
    // Built without a subject and attached by hand below, so the probe does not know its subject
    // and will not detach itself when destroyed.
    Probe a("A", log);
    subject.attach(&a);
    subject.attach(&a);
    subject.notifyChanged();
    EXPECT_EQ(log, (Log{"A:2", "A:2"}));

    log.clear();
    subject.detach(&a);
    subject.notifyChanged();
    EXPECT_EQ(log, (Log{"A:2"}));
    // Removes the second attachment. The probe dies before the subject, whose destructor still
    // announces Gone to whoever is attached.
    subject.detach(&a);
}

TEST_F(SubjectTest, ACopyHasNoObserversAndAssignmentKeepsOnesOwn)
{
    Subject original;
    Probe a("A", log, &original);
    // Both the copy and its source exist here; if observers were copied, A would appear in the
    // log.
    Subject copy(original);
    copy.notifyChanged();
    EXPECT_TRUE(log.empty());

    Subject other;
    Probe b("B", log, &other);
    // Assignment neither brings A over nor drops B, so the announcement reaches B once.
    other = original;
    other.notifyChanged();
    EXPECT_EQ(log, (Log{"B:2"}));
}

TEST_F(SubjectTest, DestroyAnnouncesGoneAndObserverRefsLetGo)
{
    Log told;
    // Must come from new, because destroy() frees it.
    auto* subject = new Subject;
    Probe plain("P", told);
    subject->attach(&plain); // stays attached: also hears the destructor
    ObserverRef ref(subject);
    subject->destroy();
    // One entry comes from the announcement in destroy(), the other from the destructor. A probe
    // holding its own subject reference would have let go after the first.
    EXPECT_EQ(told, (Log{"P:1", "P:1"}));
    EXPECT_EQ(ref.getSubject(), nullptr); // its destructor must not touch the freed subject
}

TEST_F(SubjectTest, AVisitorThatBecomesDoneStopsTheWalk)
{
    class StopAtSecond : public ObserverVisitor {
    public:
        void visit(IObserver* observer) override
        {
            seen.push_back(observer);
            // The flag is set during the second visit and looked at before the next observer, so
            // A, attached first, is not reached.
            if (seen.size() == 2)
                setDone(true);
        }
        std::vector<IObserver*> seen;
    };
    Subject subject;
    Probe a("A", log, &subject), b("B", log, &subject), c("C", log, &subject);
    StopAtSecond visitor;
    subject.visitObservers(&visitor);
    EXPECT_EQ(visitor.seen, (std::vector<IObserver*>{&c, &b}));
}

TEST_F(SubjectTest, VisitorKeepsItsDoneFlagInStreams)
{
    class DoneVisitor : public Visitor {
    public:
        // Does not override classId(), so its record carries the Visitor id and comes back as a
        // plain Visitor; the flag must therefore travel in the record.
        DoneVisitor() { setDone(true); }
        explicit DoneVisitor(ObjInputStream& in)
            : Visitor(in)
        {
        }
    };
    ObjectFactory::registerForTest(ClassIds::Visitor, [](ObjInputStream& in) -> Pobject* { return new Visitor(in); });
    DoneVisitor done;
    Visitor fresh;
    // Visitor is named explicitly because the pointer passed is a DoneVisitor, not the type that
    // is read back.
    EXPECT_TRUE(roundTrip<Visitor>(&done)->isDone());
    EXPECT_FALSE(roundTrip<Visitor>(&fresh)->isDone());
    ObjectFactory::unregister(ClassIds::Visitor);
}

} // namespace
