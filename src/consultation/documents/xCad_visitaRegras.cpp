// The visit form's rules: the attendance a visit may be written on, the new visit, the
// discharge label and the pictures, the rights, the go-to-number and the print.
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>

#include "printing/xCabecalhoModelos.h"
#include "consultation/documents/xCad_visita.h"
#include "consultation/documents/xFicha_VisitaIntensiva.h"
#include "core/xMensagens.h"
#include "core/xParametros.h"
#include "core/xRotinasChaves.h"
#include "core/xRotinasNavegacao.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// A null date gives an empty text, which clears the label; 5 March 2024 gives "Data de
// Alta:05/03/2024". A lookup that found no row also ends here as null.
QString textoAlta(const QVariant& saida)
{
    return saida.isNull() ? QString()
                          : QStringLiteral("Data de Alta:") + saida.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Visita::FormActivate()
{
    const modelosdoc::Direitos d = modelosdoc::DireitosDoProgramaAtual();
    setRights(d.incluir, d.alterar, d.excluir);
    // Carrega() normally leaves the set open; this branch serves a form activated while it is
    // closed and reloads the attendance held in CodigoCPS.
    if (!CADVISITA->active()) {
        CADVISITA->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
        CADVISITA->open();
    }
}

// Runs when CODIGOCPS receives a value. It checks that the attendance exists and has an accepted
// CODIGOPLA, then the discharge rule, and for a new visit ends by showing the latest pharmacy
// note.
void TCad_Visita::validaAtendimento(db::Field& campo)
{
    namespace d = WS_UNIDADE;
    const QVariantMap cps = agenda::Linha(
        *Dados, QStringLiteral("SELECT CODIGOPLA, DATASAIDA FROM CPS1 WHERE CODIGOCPS = :CODIGOCPS"),
        {{QStringLiteral("CODIGOCPS"), campo.value()}});
    // Kinds 2, 3 and 7 are accepted by default; kind 1 is added when PrescricaoAmb is "S". An
    // attendance with CODIGOPLA 1 is thus refused under the default "N".
    QList<int> tipos{2, 3, 7};
    if (ValorParametro("PrescricaoAmb", "N").trimmed() == QLatin1String("S"))
        tipos << 1;
    if (cps.isEmpty() || !tipos.contains(cps.value(QStringLiteral("CODIGOPLA")).toInt()))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Prontuário não encontrado"));
    const QVariant saida = cps.value(QStringLiteral("DATASAIDA"));
    // Set before the discharge test, so the date is already on the form when the message appears.
    LabelAlta->setText(d::textoAlta(saida));
    // A discharged attendance is blocked while the parameter is "N", which is also the default
    // when it is not configured.
    if (!saida.isNull() && ValorParametro("CriarPrescricaoPacAlta", "N").trimmed() == QLatin1String("N")) {
        ExibeMensagem(QStringLiteral("Paciente se Encontra de Alta!"), 2);
        // The user has just been told the reason, so the exception serves to stop the assignment.
        throw db::Abort();
    }
    // The pharmacy note is meant for whoever is starting a visit, so it is not shown when an
    // existing one is edited.
    if (campo.dataSet().state() != db::State::Insert)
        return;
    // The descending order with FIRST 1 picks the note with the highest EVOLUCAO among those of
    // type 9.
    const QVariant nota = agenda::Valor(*Dados,
                                        QStringLiteral("SELECT FIRST 1 OBSERVACAO FROM EVOLUCAOENF WHERE CODIGOCPS = "
                                                       ":CODIGOCPS AND TIPO = '9' ORDER BY EVOLUCAO DESC"),
                                        {{QStringLiteral("CODIGOCPS"), campo.value()}});
    const QString texto = modelosdoc::TextoImpresso(nota);
    if (!texto.trimmed().isEmpty())
        ui::Dialogs::information(QStringLiteral("Alerta da Farmácia\r\r") + texto);
}

void TCad_Visita::include()
{
    ui::EntryForm::include();
    db::DataSet& v = *CADVISITA;
    // The base class may not have started an insertion; without this test the assignments below
    // would touch an existing visit.
    if (v.state() != db::State::Insert)
        return;
    // Only shown: the number stored is drawn from the generator when the row is posted.
    v.field(QStringLiteral("INDICE")).setValue(ProximoCodigo(QStringLiteral("GEN_VISITA_INTENSIVISTA"), v.database()));
    // A refused attendance leaves the new visit without one: it cannot be posted.
    ui::guarded([&] { v.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS); });
    // Outside the guard above, so the date is filled in even when the attendance was refused.
    v.field(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
    Paginas->setCurrentIndex(0);
}

void TCad_Visita::cancel()
{
    // Does nothing in other states, so calling it while browsing is harmless.
    if (CADVISITA->state() == db::State::Edit || CADVISITA->state() == db::State::Insert)
        CADVISITA->cancel();
}

void TCad_Visita::mostraAtendimento()
{
    db::DataSet& v = *CADVISITA;
    // Only a row being browsed is trusted to carry its attendance; a visit still being inserted
    // may have none yet, so CodigoCPS is used instead.
    const bool temLinha = v.active() && !v.isEmpty() && v.state() == db::State::Browse;
    const QVariant codigocps = temLinha ? v.field(QStringLiteral("CODIGOCPS")).value() : QVariant(CodigoCPS);
    const QVariantMap cps =
        agenda::Linha(*Dados, QStringLiteral("SELECT P.CODIGOPAC, C.DATASAIDA, C.CORONAVIRUS FROM PACIENTE P "
                                             "INNER JOIN CPS1 C ON (C.CODIGOPAC = P.CODIGOPAC) WHERE C.CODIGOCPS = :CODIGOCPS"),
                      {{QStringLiteral("CODIGOCPS"), codigocps}});
    LabelAlta->setText(WS_UNIDADE::textoAlta(cps.value(QStringLiteral("DATASAIDA"))));
    const QString flag = cps.value(QStringLiteral("CORONAVIRUS")).toString().trimmed();
    // At most one picture shows: "C" brings up the first, "S" the second, and any other or missing
    // flag hides both.
    FiguraCovid->setVisible(flag == QLatin1String("C"));
    FiguraPulmao->setVisible(flag == QLatin1String("S"));
}

void TCad_Visita::IrParaNumero()
{
    const std::optional<int> indice = NumeroDoIrPara();
    if (!indice)
        return;
    const int numero = *indice;
    const QVariant achado = agenda::Valor(
        *Dados, QStringLiteral("SELECT INDICE FROM VISITA_INTENSIVISTA WHERE INDICE = :INDICE AND CODIGOCPS = :CODIGOCPS"),
        {{QStringLiteral("INDICE"), numero}, {QStringLiteral("CODIGOCPS"), CodigoCPS}});
    // The query confirms that the number belongs to this attendance, and locate() then moves to it
    // among the loaded rows. A visit stored after the set was opened passes the first test but not
    // the second, and gives the same message.
    if (achado.isNull() || !CADVISITA->locate(QStringLiteral("INDICE"), numero)) {
        ui::Dialogs::information(QStringLiteral("Não foi possivel encontrar o registro!"));
        return;
    }
}

void TCad_Visita::Imprimir()
{
    // Printing is refused during an edit or insertion because the sheet receives just the visit
    // number, not the values on screen.
    if (!CADVISITA->active() || CADVISITA->isEmpty() || CADVISITA->state() != db::State::Browse)
        return;
    TFicha_VisitaIntensiva ficha;
    ficha.INDICE = CADVISITA->field(QStringLiteral("INDICE")).asInteger();
    if (DiretoImpressora->isChecked())
        ficha.Imprime();
    else
        ficha.Visualiza();
}
