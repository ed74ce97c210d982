// The codes of the daily rate and of the assistance fee that the automatic charges post
// for a period, chosen from the plan by the guide and billing types.
#include "billing/internacao/xInsInter2.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

// The plan's code for the period: the apartment column decides the ward question, the
// intensive-care column serves the UTI guide and the intensive billing types.
QString codigoDoPlano(const char* apartamento, const char* enfermaria2, const char* enfermaria, const char* uti)
{
    db::DataSet& conv = *Dados->Convenio;
    db::DataSet& p = *Dados->Inter2;
    const auto plano = [&conv](const char* c) { return conv.field(QString::fromLatin1(c)).asString().trimmed(); };
    const QString guia = p.field(QStringLiteral("TIPOGUIA")).asString();
    const QString fatura = p.field(QStringLiteral("FATURA")).asString();
    if (guia == QLatin1String("1") && !plano(apartamento).isEmpty())
        return ui::Dialogs::ask(QStringLiteral("Enfermaria 2 leitos?")) ? plano(enfermaria2) : plano(enfermaria);
    if (guia == QLatin1String("2") && !plano(apartamento).isEmpty())
        return plano(apartamento);
    if (guia == QLatin1String("+") || fatura == QLatin1String("2") || fatura == QLatin1String("3") ||
        fatura == QLatin1String("4"))
        return plano(uti);
    return {};
}

}  // namespace

void TInsInter2::EscolheDiaria()
{
    posicionaConvenio();
    if (Dados->Convenio->field(QStringLiteral("HORAAUTO")).isNull())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja configurar Diaria automatica para este tratamento")))
        return;
    const QString codigo = codigoDoPlano("DIARIAAPT", "DIARIAENF2", "DIARIAENF", "DIARIAUTI");
    if (codigo.isEmpty())
        return;
    editaSeNavegando();
    Dados->Inter2->field(QStringLiteral("DIARIAAUTO")).setAsString(codigo);
}

void TInsInter2::EscolheAssistencia()
{
    posicionaConvenio();
    db::DataSet& p = *Dados->Inter2;
    if (ui::Dialogs::ask(QStringLiteral("Deseja configurar Taxas de Asistencia automatica para este tratamento"))) {
        const QString codigo = codigoDoPlano("ASSISTAPT", "ASSISTENF2", "ASSISTENF", "ASSISTUTI");
        if (!codigo.isEmpty()) {
            editaSeNavegando();
            p.field(QStringLiteral("ASSISTAUTO")).setAsString(codigo);
        }
    }
    // The hour from which the charges run, taken once an assistance code is there.
    if (p.field(QStringLiteral("DIARIAHORA")).isNull() && !p.field(QStringLiteral("ASSISTAUTO")).asString().trimmed().isEmpty() &&
        !Dados->Convenio->field(QStringLiteral("HORAAUTO")).isNull()) {
        editaSeNavegando();
        p.field(QStringLiteral("DIARIAHORA")).setValue(Dados->Convenio->field(QStringLiteral("HORAAUTO")).value());
    }
}
