#pragma once
// The shape of the test hooks that stand in for a person: while one lives, the place it
// hooks records each call and takes the next scripted answer (none when the script has
// run out). Hooks nest; the innermost one answers.

#include <deque>
#include <optional>
#include <vector>

template <class Call, class Answer>
class ScriptedHook {
public:
    ScriptedHook()
        : previous_(current())
    {
        current() = this;
    }
    ~ScriptedHook() { current() = previous_; }
    ScriptedHook(const ScriptedHook&) = delete;
    ScriptedHook& operator=(const ScriptedHook&) = delete;

    const std::vector<Call>& calls() const { return calls_; }

    // The innermost live hook of this kind, or null.
    static ScriptedHook* active() { return current(); }
    std::optional<Answer> take(const Call& call)
    {
        calls_.push_back(call);
        if (answers_.empty())
            return std::nullopt;
        std::optional<Answer> answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }

protected:
    void script(std::optional<Answer> answer) { answers_.push_back(std::move(answer)); }

private:
    static ScriptedHook*& current()
    {
        static ScriptedHook* hook = nullptr;
        return hook;
    }

    std::deque<std::optional<Answer>> answers_;
    std::vector<Call> calls_;
    ScriptedHook* previous_;
};
