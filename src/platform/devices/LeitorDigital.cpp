#include "platform/devices/LeitorDigital.h"

#include <QHash>

namespace devices {
namespace {

LeitorDigital::Fabrica& fabricaAtual()
{
    static LeitorDigital::Fabrica f;
    return f;
}

// Without a device the index still works, so stored templates load without errors; the
// login then stops at the device's failure to open.
class LeitorAusente : public LeitorDigital {
public:
    int adicionaIndice(const QString&, const QString&) override { return 0; }
    int identifica(const QString&, int) override { return Falha; }
    QString usuarioIdentificado() const override { return {}; }
    int abre(int) override { return Falha; }
    int fecha(int) override { return 0; }
    QString descricaoErro() const override { return QStringLiteral("Nenhum leitor biométrico conectado"); }
    int captura() override { return Falha; }
    int cadastra(const QString&) override { return Falha; }
    QString modeloTexto() const override { return {}; }
};

}  // namespace

std::unique_ptr<LeitorDigital> criaLeitorAusente()
{
    return std::make_unique<LeitorAusente>();
}

std::unique_ptr<LeitorDigital> LeitorDigital::cria()
{
    if (fabricaAtual())
        return fabricaAtual()();
    if (auto leitor = criaLeitorFprint())
        return leitor;
    return criaLeitorAusente();
}

LeitorDigital::Fabrica LeitorDigital::defineFabrica(Fabrica fabrica)
{
    return std::exchange(fabricaAtual(), std::move(fabrica));
}

}  // namespace devices
