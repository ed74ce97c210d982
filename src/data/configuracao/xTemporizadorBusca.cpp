/*
 * Puts the search clock on a QTimer that looks up aoDisparar at each timeout, so the handler may
 * be set or replaced after construction.
 */
#include "data/configuracao/xTemporizadorBusca.h"

#include <QPointer>
#include <QTimer>

namespace {

class TemporizadorQt : public TemporizadorBusca {
public:
    explicit TemporizadorQt(QObject* dono) : timer_(new QTimer(dono))
    {
        QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
            if (aoDisparar)
                aoDisparar();
        });
    }
    ~TemporizadorQt() override { delete timer_.data(); }
    void inicia(int intervaloMs) override
    {
        if (timer_)
            timer_->start(intervaloMs);
    }
    void para() override
    {
        if (timer_)
            timer_->stop();
    }
    bool ativo() const override { return timer_ && timer_->isActive(); }

private:
    // Becomes null if the owner deletes the timer first, so the destructor's delete then does
    // nothing.
    QPointer<QTimer> timer_;
};

}  // namespace

std::unique_ptr<TemporizadorBusca> CriaTemporizadorQt(QObject* dono)
{
    return std::make_unique<TemporizadorQt>(dono);
}
