#pragma once
// The hourglass for the length of a step: set when made, put back however
// the step ends (a return, an exception), or earlier by solta() before the
// step shows a message or a window that waits for the user.

class Ampulheta {
public:
    Ampulheta();
    ~Ampulheta() { solta(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
    void solta();

private:
    bool ativa_ = true;
};
