#pragma once
// A timer of the e-document window: a QTimer whose tick runs `OnTimer`, with `dispara` to run a
// tick at once (what the message loop would do when the interval runs out).

#include <QObject>
#include <QTimer>

#include <functional>

namespace trelm::edoc {

class TimerEdoc : public QObject {
public:
    TimerEdoc(int intervaloMs, bool ativo, QObject* dono) : QObject(dono)
    {
        timer_.setInterval(intervaloMs);
        connect(&timer_, &QTimer::timeout, this, [this] { dispara(); });
        setEnabled(ativo);
    }

    int interval() const { return timer_.interval(); }
    void setInterval(int ms) { timer_.setInterval(ms); }
    bool isEnabled() const { return timer_.isActive(); }
    void setEnabled(bool ativo)
    {
        if (ativo)
            timer_.start();
        else
            timer_.stop();
    }
    void stop() { timer_.stop(); }

    void dispara()
    {
        if (OnTimer)
            OnTimer();
    }

    std::function<void()> OnTimer;

private:
    QTimer timer_;
};

} // namespace trelm::edoc
