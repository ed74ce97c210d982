#include "platform/devices/Scanner.h"

namespace devices {

namespace Scanner_detalhe {

Scanner::Fabrica& fabrica()
{
    static Scanner::Fabrica f;
    return f;
}

}  // namespace Scanner_detalhe

std::unique_ptr<Scanner> Scanner::cria()
{
    if (Scanner_detalhe::fabrica())
        return Scanner_detalhe::fabrica()();
    return criaScannerSane();
}

Scanner::Fabrica Scanner::defineFabrica(Fabrica fabrica)
{
    return std::exchange(Scanner_detalhe::fabrica(), std::move(fabrica));
}

QImage ScannerSimulado::adquire(const QString& fonte, QString& erro)
{
    roteiro_->adquiridas << fonte;
    if (roteiro_->pagina.isNull())
        erro = roteiro_->erro;
    return roteiro_->pagina;
}

}  // namespace devices
