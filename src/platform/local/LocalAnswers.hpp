#pragma once

#include <vector>

#include "base/Callback.hpp"
#include "platform/Timers.hpp"

namespace tivela {

// The stand-ins' late answers, on the platform's timers: a delay of -1 never
// answers, 0 answers at once. Whatever is still pending when the stand-in goes
// is cancelled with it.
class LocalAnswers {
public:
    explicit LocalAnswers(Timers& timers) : _timers(timers) {}
    ~LocalAnswers() { cancelAll(); }
    LocalAnswers(const LocalAnswers&) = delete;
    LocalAnswers& operator=(const LocalAnswers&) = delete;

    void after(int delayMs, Callback answer);
    void cancelAll();

private:
    Timers& _timers;
    std::vector<Timers::Id> _pending;
};

}  // namespace tivela
