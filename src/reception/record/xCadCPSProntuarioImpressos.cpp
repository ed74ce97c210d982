// The record tab's clinical prints of the attendance: the surgeon's and anaesthesia
// reports of its surgeries, its printed prescriptions, the patient's latest
// pre-anaesthetic records and nursing history (offered for attachment while they belong to
// no attendance), each previewed.
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/CompositeReport.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowLayout.h"
#include "printing/sheets/xDadosCirurgia.h"
#include "printing/sheets/xDadosFicha.h"
#include "printing/sheets/xFicha_RelatorioMedico.h"
#include "printing/sheets/xRelHistoriaEnfer.h"
#include "printing/prescriptions/xRelPrescricaoRetratoVarias.h"
#include "printing/sheets/xRel_PreAnestesica.h"

namespace {
namespace WS_UNIDADE {

// Key of the attendance on the current CPS1 row, or 0 when Dados is missing or the dataset is
// closed or empty. The print handlers below take 0 as "nothing to print" and leave without a
// message.
int atendimentoDoRegistro()
{
    db::DataSet* cps1 = Dados ? Dados->CPS1 : nullptr;
    return cps1 && cps1->active() && !cps1->isEmpty() ? cps1->field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
}

// Patient of the same CPS1 row, with the same 0 fallback. Its callers test the attendance first,
// so by then a row is known to be there.
int pacienteDoRegistro()
{
    db::DataSet* cps1 = Dados ? Dados->CPS1 : nullptr;
    return cps1 && cps1->active() && !cps1->isEmpty() ? cps1->field(QStringLiteral("CODIGOPAC")).asInteger() : 0;
}

// The patient's latest record of `tabela` (its key and attendance), attached to the
// attendance after the question `pergunta` when it belongs to none; its key when it
// belongs to this attendance, else 0.
int ultimoRegistroDoPaciente(const QString& tabela, const QString& colunaPaciente, int codigopac, int codigocps,
                             const QString& pergunta, bool soSim)
{
    // Table and column names cannot be bound, so they are spliced into the text and must be
    // literals of this code; only the patient is a parameter. The column is passed in because the
    // tables name it differently (CODIGOPAC or CODPAC). Only the newest row by DATA is looked at.
    const QVariantMap r = LinhaFicha(QStringLiteral("SELECT FIRST 1 CODIGOCPS, INDICE, DATA FROM %1 WHERE %2 = :CODIGOPAC "
                                                    "ORDER BY DATA DESC")
                                         .arg(tabela, colunaPaciente),
                                     {{QStringLiteral("CODIGOPAC"), codigopac}});
    if (r.isEmpty())
        return 0;
    const int indice = r.value(QStringLiteral("INDICE")).toInt();
    // A null and a 0 attendance both mean the record is still unattached.
    if (r.value(QStringLiteral("CODIGOCPS")).isNull() || r.value(QStringLiteral("CODIGOCPS")).toInt() == 0) {
        const QString texto = pergunta + r.value(QStringLiteral("DATA")).toDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                              QStringLiteral("\rao Prontuário do Paciente?");
        // With `soSim` the message offers just Yes and its answer is dropped: the comma expression
        // yields true, so the record is attached in any case. Otherwise a refusal returns 0 and
        // leaves the row untouched, and the question comes again at the next print.
        const bool anexa = soSim ? (ui::Dialogs::message(ui::Confirmation, texto, {ui::Button::Yes}), true)
                                 : ui::Dialogs::ask(texto);
        if (!anexa)
            return 0;
        // The link is stored before anything is printed, so it stays even if the report then fails
        // to load. Example: record 57 with no attendance, printed from attendance 1200, gets
        // CODIGOCPS 1200; the next print from 1200 returns 57 without asking, and one from 1300
        // returns 0.
        Dados->ExecutaSQL(QStringLiteral("UPDATE %1 SET CODIGOCPS = :CODIGOCPS WHERE INDICE = :INDICE").arg(tabela),
                          {{QStringLiteral("CODIGOCPS"), codigocps}, {QStringLiteral("INDICE"), indice}});
        return indice;
    }
    // A newest record held by another attendance gives 0; there is no fall back to an older one
    // that may belong to this attendance.
    return r.value(QStringLiteral("CODIGOCPS")).toInt() == codigocps ? indice : 0;
}

// A document of two reports: both join the general record, or go to one file of the
// attendance's folder (the missing one left out).
void entregaPar(std::unique_ptr<report::Report> a, std::unique_ptr<report::Report> b, const SaidaProntuario& saida,
                int codigocps, const QString& arquivo)
{
    // The general record takes ownership of both reports, since it is put together after this
    // handler has returned.
    if (saida.combinado) {
        saida.combinado->Adiciona(std::move(a));
        saida.combinado->Adiciona(std::move(b));
        return;
    }
    // This composite gets references only: `a` and `b` keep owning the reports, so the export has
    // to finish before the function ends.
    report::CompositeReport c;
    for (report::Report* r : {a.get(), b.get()})
        if (r)
            c.add(*r);
    // With both reports missing no file is written, rather than an empty one.
    if (!c.reports().empty())
        c.exportPdf(ArquivoDoProntuario(saida, codigocps, arquivo));
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the row of print buttons on the record tab. It must run before criaProntuarioGeral, which
// sets its boxes beside BitBtn23, BitBtn24, BitBtnPresc and BitBtn17 and makes no box for a null
// button.
void TCad_CPS::criaImpressosProntuario()
{
    auto* barra = new QWidget(tsProntuario);
    barra->setObjectName(QStringLiteral("PanelImpressosProntuario"));
    auto* l = new ui::FlowLayout(barra);
    l->setContentsMargins(0, 0, 0, 0);
    // The pointer is taken by reference, so each call fills the member in `priv` that other code
    // reaches the button by.
    const auto botao = [&](QPushButton*& b, const char* nome, const QString& texto, void (TCad_CPS::*h)()) {
        b = botaoDoProntuario(barra, -1, nome, texto, h);
    };
    botao(priv->BitBtn23, "BitBtn23", QStringLiteral("Rel. Médico"), &TCad_CPS::BitBtn23Click);
    botao(priv->BitBtn24, "BitBtn24", QStringLiteral("Rel. Anestesia"), &TCad_CPS::BitBtn24Click);
    botao(priv->BitBtnPresc, "BitBtnPresc", QStringLiteral("Presc. Médica"), &TCad_CPS::BitBtnPrescClick);
    botao(priv->BitBtn160, "BitBtn160", QStringLiteral("Pré-Anest"), &TCad_CPS::BitBtn160Click);
    botao(priv->BitBtn17, "BitBtn17", QStringLiteral("Pré-Enferm"), &TCad_CPS::BitBtn17Click);
    tsProntuario->layout()->addWidget(barra);
}

// Serves both a click and the general record, where RelatoriosAddReports calls it with
// UnirRelatorio set. An attendance without surgery notes ends it silently, so a ticked box with
// nothing behind it does not stop the bundle.
void TCad_CPS::BitBtn23Click()
{
    const int cps = WS_UNIDADE::atendimentoDoRegistro();
    if (cps <= 0 || NotasCirurgia(0, cps).isEmpty())
        return;
    // Asked on the record tab of a print of its own; the bundle takes the signature.
    bool assina = true;
    if (!UnirRelatorio && !priv->Assinatura && PageControl1->currentWidget() == priv->TabProntuario)
        assina = ui::Dialogs::ask(QStringLiteral("Deseja adicionar a assinatura digitalizada do médico no prontuário?"));
    // The folder and the general record take the report itself; the preview stays the desk's.
    const SaidaProntuario saida = saidaProntuario();
    // Either a general record to join or a PDF folder means delivery without preview.
    if (saida.combinado || !saida.pastaPdf.isEmpty()) {
        auto r = std::make_unique<TFicha_RelatorioMedico>();
        r->codigoint = cps;
        // An empty name asks for the report without the scanned signature.
        r->AssinaturaDig = assina ? kRubricaDigitalizada : QString();
        if (r->Carrega())
            EntregaImpressaoProntuario(std::move(r), saida, cps, QStringLiteral("relmedico.pdf"));
        // Leaves even when Carrega failed, so that a bundle or folder run never opens a preview
        // window.
        return;
    }
    ImprimeRelatorioMedico(0, cps, assina ? kRubricaDigitalizada : QString(), false);
}

void TCad_CPS::BitBtn24Click()
{
    const int cps = WS_UNIDADE::atendimentoDoRegistro();
    // The surgery notes are queried only for a real attendance; without one the empty list leads
    // to the return below.
    const QList<QVariantMap> notas = cps > 0 ? NotasCirurgia(0, cps) : QList<QVariantMap>();
    if (notas.isEmpty())
        return;
    // The anaesthetist's own signature, when stored and wanted.
    const int anestesista = notas.first().value(QStringLiteral("ANESTESISTA")).toInt();
    // The signer comes from the first surgery's note, and that one image serves the whole report
    // even when there are several surgeries. No anaesthetist or no image database gives a null
    // image, which prints unsigned.
    QImage assinatura = SGBD && anestesista > 0
                            ? ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, anestesista,
                                                           kAssinaturaDigitalizada)
                            : QImage();
    // The null test comes first, so nobody is asked about a signature that is not stored. In a
    // bundle the question is skipped and the image stays.
    if (!assinatura.isNull() && !UnirRelatorio && !priv->Assinatura && PageControl1->currentWidget() == priv->TabProntuario &&
        !ui::Dialogs::ask(QStringLiteral("Deseja adicionar a assinatura digitalizada do médico no prontuário?")))
        assinatura = QImage();
    const SaidaProntuario saida = saidaProntuario();
    if (saida.combinado || !saida.pastaPdf.isEmpty()) {
        auto r = std::make_unique<TFicha_RelatorioAnestesico>();
        r->codigoint = cps;
        r->assinatura = assinatura;
        if (r->Carrega())
            EntregaImpressaoProntuario(std::move(r), saida, cps, QStringLiteral("relanestesia.pdf"));
        return;
    }
    ImprimeRelatorioAnestesico(0, cps, assinatura, false);
}

void TCad_CPS::BitBtnPrescClick()
{
    const int cps = WS_UNIDADE::atendimentoDoRegistro();
    // Just an existence test: one prescription row is enough to go on, and the report reads its
    // own data by attendance.
    if (cps <= 0 || LinhaFicha(QStringLiteral("SELECT FIRST 1 A_NOTAMED FROM NOTAMED WHERE CODIGOCPS = :C"),
                               {{QStringLiteral("C"), cps}})
                        .isEmpty())
        return;
    const SaidaProntuario saida = saidaProntuario();
    if (saida.combinado || !saida.pastaPdf.isEmpty()) {
        auto r = std::make_unique<TRelPrescricaoRetratoVarias>();
        r->codigocps = cps;
        if (r->Carrega())
            EntregaImpressaoProntuario(std::move(r), saida, cps, QStringLiteral("prescricao.pdf"));
        return;
    }
    ImprimePrescricaoRetratoVarias(cps, false);
}

// Looks up two independent records, the evaluation and the consultation. Each may ask its own
// attachment question, and either may be missing without holding back the other.
void TCad_CPS::BitBtn160Click()
{
    namespace x = WS_UNIDADE;
    const int cps = x::atendimentoDoRegistro();
    if (cps <= 0)
        return;
    const int avaliacao = x::ultimoRegistroDoPaciente(QStringLiteral("AVALIA_ANEST"), QStringLiteral("CODIGOPAC"),
                                                      x::pacienteDoRegistro(), cps,
                                                      QStringLiteral("Gostaria de Adicionar a Avaliação Pré-Anestésica do dia: "),
                                                      false);
    const int consulta = x::ultimoRegistroDoPaciente(QStringLiteral("CONSULTA_ANES"), QStringLiteral("CODPAC"),
                                                     x::pacienteDoRegistro(), cps,
                                                     QStringLiteral("Gostaria de Adicionar a Consulta Pré-Anestésica do dia: "),
                                                     false);
    const SaidaProntuario saida = saidaProntuario();
    if (saida.combinado || !saida.pastaPdf.isEmpty()) {
        std::unique_ptr<TRel_AvaliacaoPreAnestesica> a;
        std::unique_ptr<TRel_PreAnestesica> c;
        if (avaliacao > 0) {
            a = std::make_unique<TRel_AvaliacaoPreAnestesica>();
            a->indice = avaliacao;
            // A report that fails to load is dropped, so entregaPar can still write the other one
            // to the file.
            if (!a->Carrega())
                a.reset();
        }
        if (consulta > 0) {
            c = std::make_unique<TRel_PreAnestesica>();
            c->indice = consulta;
            if (!c->Carrega())
                c.reset();
        }
        x::entregaPar(std::move(a), std::move(c), saida, cps, QString::fromUtf8("avaliação pré-anestésica.pdf"));
        return;
    }
    // On the desk the two are separate previews, one after the other, not one joined document.
    if (avaliacao > 0)
        ImprimeRelAvaliacaoPreAnestesica(avaliacao, false);
    if (consulta > 0)
        ImprimeRelPreAnestesica(consulta, false);
}

void TCad_CPS::BitBtn17Click()
{
    namespace x = WS_UNIDADE;
    const int cps = x::atendimentoDoRegistro();
    if (cps <= 0)
        return;
    // Passes `soSim` as true: an unattached nursing history is announced and attached, with no way
    // to decline, unlike the pre-anaesthetic records.
    const int historia = x::ultimoRegistroDoPaciente(QStringLiteral("HIS_ENFERMAGEM"), QStringLiteral("CODPAC"),
                                                     x::pacienteDoRegistro(), cps,
                                                     QStringLiteral("Gostaria de Adicionar a consulta de enfermagem do dia: "),
                                                     true);
    if (historia <= 0)
        return;
    const SaidaProntuario saida = saidaProntuario();
    if (saida.combinado || !saida.pastaPdf.isEmpty()) {
        auto frente = std::make_unique<TRelHistoriaEnfer>();
        auto verso = std::make_unique<TRelHistoriaEnferVerso>();
        frente->indice = verso->indice = historia;
        // Front and back form one sheet, so both must load; if either fails nothing is delivered.
        if (frente->Carrega() && verso->Carrega())
            x::entregaPar(std::move(frente), std::move(verso), saida, cps, QStringLiteral("consulta enfermagem.pdf"));
        return;
    }
    ImprimeHistoriaEnfermagem(historia, false);
}
