// Moving between plans: the four navigation buttons, "Ir Para" by code and the plan
// lookup by name.
#include "billing/catalogue/plans/xConvenios.h"

#include "billing/convenios/xDadosConvenios.h"
#include "core/xRotinasNavegacao.h"
#include "core/xRotinasTexto.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

const char* const kMaior = "WHERE CONVENIO = (SELECT MAX(CONVENIO) FROM CONVENIO)";

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Convenios::reabreNaLinha(const QString& linha, const QVariantMap& valores)
{
    Convenio->close();
    Convenio->sql().setLine(1, linha);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        Convenio->param(it.key()).setValue(it.value());
    Convenio->open();
}

// Gives 0 when no plan is shown, which BotaoCodigoClick reads as having no plan to return to.
int TCad_Convenios::CodigoAtual() const
{
    if (!Convenio->active() || Convenio->isEmpty())
        return 0;
    return Convenio->field(QStringLiteral("CONVENIO")).asInteger();
}

// On false the earlier record is already gone and the dataset is empty, so the caller has to
// restore one.
bool TCad_Convenios::PosicionaNoCodigo(int codigo)
{
    reabreNaLinha(QStringLiteral("WHERE CONVENIO = :CONVENIO"), {{QStringLiteral("CONVENIO"), codigo}});
    return !Convenio->isEmpty();
}

void TCad_Convenios::Navega(int direcao)
{
    if (Convenio->state() != db::State::Browse && Convenio->state() != db::State::Inactive)
        return;
    NavegaRegistro(QStringLiteral("CONVENIO"), QStringLiteral("GEN_CONVENIO"), *xConvenio, 1,
                   static_cast<Direcao>(direcao));
    // Plans stored with keys of their own (imports) may stand above the generator.
    if (Convenio->isEmpty())
        reabreNaLinha(QString::fromLatin1(WS_UNIDADE::kMaior), {});
    RegistroMostrado();
}

void TCad_Convenios::BotaoCodigoClick()
{
    if (Convenio->state() != db::State::Browse && Convenio->state() != db::State::Inactive)
        return;
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!resposta)
        return;
    bool numero = false;
    const int codigo = TiraAcentos(resposta->trimmed()).toInt(&numero);
    if (!numero || codigo <= 0)
        return;
    // Read before the search, since PosicionaNoCodigo replaces the current record.
    const int anterior = CodigoAtual();
    if (!PosicionaNoCodigo(codigo)) {
        ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
        // From plan 12, a missing 999 reopens 12; with no earlier plan, or one since removed, the
        // highest code is shown.
        if (anterior == 0 || !PosicionaNoCodigo(anterior))
            reabreNaLinha(QString::fromLatin1(WS_UNIDADE::kMaior), {});
    }
    RegistroMostrado();
}

void TCad_Convenios::BotaoNomeClick()
{
    if (Convenio->state() != db::State::Browse && Convenio->state() != db::State::Inactive)
        return;
    TConsultaConvenio* consulta = CriaConsultaConvenio();
    if (consulta->Show() != 1)
        return;
    const int codigo = consulta->CodigoConv();
    if (codigo > 0)
        PosicionaNoCodigo(codigo);
    RegistroMostrado();
}
