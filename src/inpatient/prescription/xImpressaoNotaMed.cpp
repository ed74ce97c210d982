/*
 * Prints a prescription from its window, whole or in part, or exports it as a PDF and opens the
 * digital signer. A full print settles pending edits, runs the checks, and then goes through up to
 * two print steps with the lock decision between them; a flag shared by the steps keeps the second
 * from repeating the first. Signing reuses that same path: it sets a mode on the print button,
 * which turns the output into a PDF, and the file's path comes back through a property of the
 * form. The replaceable functions returned by reference let other code take over locking, output
 * and the opening of the signer page.
 */
#include "inpatient/prescription/xImpressaoNotaMed.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVariant>

#include "printing/prescriptions/xFicha_Prescricao.h"
#include "printing/prescriptions/xRelPrescricaoRetrato.h"
#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xAssinaturaEletronica.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xReceitaA4_Controlados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/net/Url.h"

namespace {
namespace WS_UNIDADE {

QString parametroNotaMed(const char* chave)
{
    return agenda::Parametro(QString::fromLatin1(chave));
}

// A switch is on only for S, ignoring case and surrounding spaces; an empty parameter counts as
// off.
bool ligadoNotaMed(const char* chave)
{
    return parametroNotaMed(chave).trimmed().toUpper() == QLatin1String("S");
}

// Throws instead of falling back to 0, so a mistyped parameter or answer stops the operation with
// a message quoting the value.
int inteiroOuErro(const QString& valor)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok)
        throw db::DataError(QStringLiteral("'%1' não é um valor inteiro válido").arg(valor));
    return n;
}

// The prescriber's scanned signature offered on a layout, by the names in order; none
// accepted leaves the picture off.
void ofereceAssinatura(report::Picture* assinatura, int medico, const QStringList& nomes, bool esticada)
{
    // Switched off first because the portrait report is kept between prints and could still show
    // the signature accepted last time.
    assinatura->enabled = false;
    if (!SGBD || !SGBD->Imagens || medico <= 0)
        return;
    // A name without an image is skipped silently. A refusal moves on to the next name, so the
    // user can be asked once for each image found; the first one accepted ends the search.
    for (const QString& nome : nomes) {
        const QImage img = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, nome);
        if (img.isNull())
            continue;
        if (!ui::Dialogs::ask(QStringLiteral("Deseja adicionar a assinatura digitalizada do médico no prontuário?"),
                              ui::Information))
            continue;
        assinatura->image = img;
        assinatura->enabled = true;
        assinatura->stretch = esticada;
        assinatura->keepRatio = esticada;
        return;
    }
}

// An empty parameter gives 1 copy, 3 gives 3, and 0 or a negative number is raised to 1. Text that
// is not a number throws.
int copiasDaFicha()
{
    const QString v = parametroNotaMed("NumCopiaPMedica");
    if (v.trimmed().isEmpty())
        return 1;
    return std::max(1, inteiroOuErro(v));
}

// A function installed in SaidaFichaPrescricao replaces both the printer and the preview, and is
// told by direto which one was wanted.
void saidaDaFicha(TFicha_Prescricao& ficha, bool direto)
{
    if (auto& saida = SaidaFichaPrescricao())
        saida(ficha, direto);
    else if (direto)
        ficha.Imprime();
    else
        ficha.Visualiza();
}

// Dynamic properties carry the signing state: the PDF path and the signed-copies folder on the
// form, the mode on the print button. The second one holds a folder, not a file.
const char* const PropriedadePdf = "Caminhopdf";
const char* const PropriedadePdfAssinado = "Caminhopdf2";
const char* const PropriedadeModo = "Tag";

// The PDF of the layout (written by `exporta`) in the attendance's record folder; false
// when it was not written.
bool escrevePdf(TCad_NotaMed& form, const std::function<void(const QString&)>& exporta, int codigocps, int prescricao)
{
    // Both folder parameters are required before anything is written, although the PDF goes only
    // to the first. The record root must already exist, while the attendance's subfolder is
    // created in both places.
    const QString raiz = parametroNotaMed("pasta_prontuario").trimmed();
    if (raiz.isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Configuração de pasta para armazenamento arquivos digitais não "
                                                "definido\rParametro de Configuração: pasta_prontuario"));
        return false;
    }
    if (!QDir(raiz).exists()) {
        ui::Dialogs::error(QStringLiteral("A pasta não foi encontrada Impossivel continuar.\rpasta: ") + raiz);
        return false;
    }
    const QString assinado = parametroNotaMed("pasta_prontuario_assinado").trimmed();
    if (assinado.isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Configuração de pasta para armazenamento arquivos digitais não "
                                                "definido\rParametro de Configuração: pasta_prontuario_assinado"));
        return false;
    }
    const QString subpasta = QStringLiteral("prontuario_") + QString::number(codigocps);
    const QString pasta = QDir(raiz).filePath(subpasta);
    QDir().mkpath(pasta);
    const QString copias = QDir(assinado).filePath(subpasta);
    QDir().mkpath(copias);
    form.setProperty(PropriedadePdfAssinado, copias);
    // Attendance 123 and prescription 456 give prontuario_123/prescricao_456.pdf under the record
    // root, so exporting the same prescription again uses the same path.
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("prescricao_") + QString::number(prescricao) +
                                                 QStringLiteral(".pdf"));
    exporta(arquivo);
    // Recorded only after the export returns. If it throws, the property keeps its earlier value,
    // which the signing routine has blanked beforehand.
    form.setProperty(PropriedadePdf, arquivo);
    return QFileInfo::exists(arquivo);
}

// Ties the report's lifetime to the window: as a QObject child of the form it is deleted with it,
// and the report goes too. It declares no Q_OBJECT, so findChild tells it apart by its object
// name; no other direct child of the form may use that name.
struct GuardaRetrato : QObject {
    using QObject::QObject;
    std::unique_ptr<TRelPrescricaoRetrato> relatorio;
};

// A button that does not have the property yet reads as 0, which means ordinary printing. Signing
// sets 7.
bool modoAssinatura(const TCad_NotaMed& form)
{
    return form.BotaoImprimir()->property(PropriedadeModo).toInt() >= 7;
}

// The portrait layout of a print step: the hour captions as the box asks, the prescriber's
// initials when the installation signs prints, then the record folder in sign mode, else
// the printer or the preview.
void passoDoRetrato(TCad_NotaMed& form, int prescricao, int medico)
{
    // The same report object serves each print of this window, so the hour option, the
    // prescription and the signature state are all set again here.
    TRelPrescricaoRetrato& rel = RetratoDaJanela(form);
    rel.desativahora = form.CheckTirarTopicos()->isChecked();
    rel.SelecionaPrescricao(prescricao);
    if (!ligadoNotaMed("InstSemAssinaturaDigitalizada") && ligadoNotaMed("PrescricaoDigital"))
        ofereceAssinatura(rel.Assinatura, medico, {kRubricaDigitalizada}, true);
    else
        rel.Assinatura->enabled = false;
    // Sign mode returns before the output choice, so neither the printer, the preview nor an
    // installed output function is reached.
    if (modoAssinatura(form)) {
        escrevePdf(form, [&rel](const QString& arquivo) { rel.exportPdf(arquivo); },
                   form.NotaMed->field(QStringLiteral("CODIGOCPS")).asInteger(), prescricao);
        return;
    }
    const bool direto = form.DiretoImpressora()->isChecked();
    if (auto& saida = SaidaRetratoPrescricao())
        saida(rel, direto);
    else if (direto)
        rel.print();
    else
        rel.preview();
}

// Disables the print button for the length of a step, so a click during its dialogs cannot start
// another one. The destructor enables it again on early returns and exceptions as well.
struct BotaoDesligado {
    QPushButton* botao;
    explicit BotaoDesligado(QPushButton* b) : botao(b) { botao->setEnabled(false); }
    ~BotaoDesligado() { botao->setEnabled(true); }
};

// One print step: the sheet (at most once per click) to the printer, the preview or the
// record folder. A failure is reported through the central handler and ends the step
// only.
void passoDeImpressao(TCad_NotaMed& form, int etapa, bool& fichaImpressa)
{
    BotaoDesligado desligado(form.BotaoImprimir());
    try {
        TDados& dados = form.dados();
        // Company type 4 forces the portrait layout by ticking the box, even when signing has just
        // unticked it.
        if (db::Field* f = dados.Empresas->findField(QStringLiteral("TIPOEMPRESA")); f && f->asString().trimmed() == QLatin1String("4"))
            form.CheckRetratoUTI()->setChecked(true);
        // Whichever layout prints, it prints at most once per click.
        if (etapa == 2 && fichaImpressa)
            return;
        db::DataSet& nm = *form.NotaMed;
        const int prescricao = nm.field(QStringLiteral("A_NOTAMED")).asInteger();
        const int medico = nm.field(QStringLiteral("A_MEDICOS")).asInteger();
        if (form.CheckRetratoUTI()->isChecked()) {
            passoDoRetrato(form, prescricao, medico);
            // Marked only once the output has returned: a first step that threw leaves the flag
            // false, and the second step may still print.
            if (etapa == 1)
                fichaImpressa = true;
            return;
        }
        // Unlike the portrait report, the sheet is built afresh in each step, so nothing carries
        // over from an earlier print.
        TFicha_Prescricao ficha(dados);
        ficha.SelecionaPrescricao(prescricao);
        // The steps offer signatures under different rules. Step 1 tries the full signature, then
        // the initials, unless either InstSem switch is on. Step 2 offers only the initials, and
        // only with PrescricaoDigital on.
        if (etapa == 1) {
            if (!ligadoNotaMed("InstSemAssinaturaDigitalizada") && !ligadoNotaMed("InstSemAssinaturaFicha"))
                ofereceAssinatura(ficha.Assinatura, medico, {kAssinaturaDigitalizada, kRubricaDigitalizada}, true);
        } else if (ligadoNotaMed("PrescricaoDigital")) {
            ofereceAssinatura(ficha.Assinatura, medico, {kRubricaDigitalizada}, true);
        }
        ficha.copies = copiasDaFicha();
        if (modoAssinatura(form))
            escrevePdf(form, [&ficha](const QString& arquivo) { ficha.ExportaPDF(arquivo); },
                       nm.field(QStringLiteral("CODIGOCPS")).asInteger(), prescricao);
        else
            saidaDaFicha(ficha, form.DiretoImpressora()->isChecked());
        if (etapa == 1)
            fichaImpressa = true;
    } catch (...) {
        // Nothing propagates to the caller, which goes on to the lock decision even after a failed
        // first step.
        ui::Application::handleException(std::current_exception());
    }
}

bool semTexto(const QString& s)
{
    return s.trimmed().isEmpty();
}

// The item walk of the consistency check: the list's controls off during it.
bool itensConsistentes(TCad_NotaMed& form)
{
    db::DataSet& itens = *form.NotaMed2;
    bool inconsistente = false;
    itens.disableControls();
    // Turns the controls back on for each way out, including the early return inside the loop.
    struct Religa {
        db::DataSet& ds;
        ~Religa() { ds.enableControls(); }
    } religa{itens};
    for (itens.first(); !itens.eof(); itens.next()) {
        const QString descricao = itens.field(QStringLiteral("MEDICAMENT")).asString();
        // Descriptions starting with a space are exempt from both checks, so the text must be
        // tested untrimmed.
        if (descricao.startsWith(QLatin1Char(' ')))
            continue;
        if (semTexto(itens.field(QStringLiteral("POSOLOGIA")).asString())) {
            ui::Dialogs::error(QStringLiteral("Atenção\rItem ") + descricao + QStringLiteral("\r") +
                               QStringLiteral("esta sem Preencher o Campo Posologia") + QStringLiteral("\r") +
                               QStringLiteral("Nenhum item poderá ser incluido sem preencher o campo") +
                               QStringLiteral("\r") +
                               QStringLiteral("Polosogia. Favor preencher o Campo já que ele existe.") +
                               QStringLiteral("\r") +
                               QStringLiteral("Se for o caso, não se acomode e preencha corretamente a prescrição"));
            inconsistente = true;
        }
        db::Field& kit = itens.field(QStringLiteral("A_KITS"));
        // Only an explicit 0 is reported here; a null A_KITS passes.
        if (!kit.isNull() && kit.asString().trimmed() == QLatin1String("0")) {
            ui::Dialogs::error(QStringLiteral("Atenção\rItem ") + descricao + QStringLiteral("\r") +
                               QStringLiteral("Esta com o campo Item = 0 ") + QStringLiteral("\r") +
                               QStringLiteral("Possivelmente este item não será dispensado pela Farmácia") +
                               QStringLiteral("\r") +
                               QStringLiteral("Se for o caso, Não se acomode e preencha corretamente a prescrição") +
                               QStringLiteral("\r") + QStringLiteral("Foi Avisado que esse procedimento iria ser bloqueado"));
            // For users other than number 1 a zero item refuses the print at once, without the
            // final question. User 1 continues the walk and decides at the end.
            if (form.dados().UsuarioLogado() != 1)
                return false;
            inconsistente = true;
        }
    }
    if (inconsistente)
        return ui::Dialogs::ask(QStringLiteral("Você gostaria realmente Imprimir \rPrescrição Inconsistente?"));
    return true;
}

// Only warns that the attendance has a discharge date; the print goes on.
void avisoDeAlta(TCad_NotaMed& form, int codigocps)
{
    const QVariant saida = db::scalar(*form.dados().conexoes().Fatura,
                                      QStringLiteral("SELECT DATASAIDA FROM CPS1 WHERE CODIGOCPS = :C"),
                                      {{QStringLiteral("C"), codigocps}}, form.dados().conexoes().TransFatura);
    if (!saida.isNull())
        ui::Dialogs::warning(QStringLiteral("Atenção!!! Paciente se Encontra de Alta!"));
}

}  // namespace WS_UNIDADE
}  // namespace

// The lock action used when printing. While it is empty, the full print skips the lock decision
// and runs its second step.
std::function<bool(TCad_NotaMed&, bool)>& TravaPrescricaoAoImprimir()
{
    static std::function<bool(TCad_NotaMed&, bool)> f;
    return f;
}

std::function<void(TFicha_Prescricao&, bool)>& SaidaFichaPrescricao()
{
    static std::function<void(TFicha_Prescricao&, bool)> f;
    return f;
}

// Builds the portrait report on the first request for a window and returns that same object
// afterwards. The reference is valid only while the form exists.
TRelPrescricaoRetrato& RetratoDaJanela(TCad_NotaMed& form)
{
    using WS_UNIDADE::GuardaRetrato;
    auto* g = form.findChild<GuardaRetrato*>(QStringLiteral("RelPrescricaoRetrato"), Qt::FindDirectChildrenOnly);
    if (!g) {
        g = new GuardaRetrato(&form);
        g->setObjectName(QStringLiteral("RelPrescricaoRetrato"));
        g->relatorio = std::make_unique<TRelPrescricaoRetrato>(form.dados());
    }
    return *g->relatorio;
}

std::function<void(TRelPrescricaoRetrato&, bool)>& SaidaRetratoPrescricao()
{
    static std::function<void(TRelPrescricaoRetrato&, bool)> f;
    return f;
}

std::function<void(const QUrl&)>& AbrePaginaAssinador()
{
    static std::function<void(const QUrl&)> f;
    return f;
}

// Chooses the lock action from the parameter, the printed mark and whether items without a part
// remain. T on an unprinted prescription locks without asking, and is tested first because open
// items would otherwise lead to the question. An already printed one under T or S, or an empty
// parameter, still gives the question if items are open. V never asks: it locks with parts when
// unprinted or when items are open.
TravaNaImpressao DecideTravaNaImpressao(const QString& travaPrescricao, bool impresso, bool itensAbertos)
{
    const QString t = travaPrescricao.trimmed().toUpper();
    if (t == QLatin1String("T") && !impresso)
        return TravaNaImpressao::SemPergunta;
    if ((t == QLatin1String("S") && !impresso) || (itensAbertos && t != QLatin1String("V")))
        return TravaNaImpressao::Pergunta;
    if (t == QLatin1String("V") && (!impresso || itensAbertos))
        return TravaNaImpressao::ComParcelas;
    return TravaNaImpressao::Nenhuma;
}

// Midnight of the server's day plus n days. An empty parameter or 0 counts as 1, so the limit is
// the start of tomorrow; 2 gives the start of the day after tomorrow. A value that is not a number
// throws.
QDateTime LimiteDataPrescricao(const QDate& servidor, const QString& diasparaprescricao)
{
    int n = 1;
    if (!diasparaprescricao.trimmed().isEmpty()) {
        n = WS_UNIDADE::inteiroOuErro(diasparaprescricao);
        if (n == 0)
            n = 1;
    }
    return QDateTime(servidor.addDays(n), QTime(0, 0));
}

// Empty until an export has completed in this window, and blanked again when a signing starts. A
// path here does not prove that the file exists.
QString CaminhoPdfNotaMed(const TCad_NotaMed& form)
{
    return form.property(WS_UNIDADE::PropriedadePdf).toString();
}

QString CaminhoPdfAssinadoNotaMed(const TCad_NotaMed& form)
{
    return form.property(WS_UNIDADE::PropriedadePdfAssinado).toString();
}

// The full print behind the button, also run by the signing routine. It returns nothing, so a
// caller learns that a check stopped it only by its effects, such as a missing PDF path. The order
// matters: pending rows are settled before the checks read them, and the lock is decided between
// the two print steps.
void ImprimePrescricaoNotaMed(TCad_NotaMed& form)
{
    namespace d = WS_UNIDADE;
    TDados& dados = form.dados();
    db::DataSet& nm = *form.NotaMed;
    if (!nm.active() || nm.isEmpty())
        return;
    // Pending edits of the lists.
    if (form.NotaMed2->state() == db::State::Insert && d::semTexto(form.NotaMed2->field(QStringLiteral("A_KITS")).asString()))
        form.NotaMed2->cancel();
    if (form.NotaMed13->state() == db::State::Insert || form.NotaMed13->state() == db::State::Edit)
        form.NotaMed13->post();
    // Treatment.
    const int tratamento = nm.field(QStringLiteral("TRATAMENTO")).asInteger();
    if (form.habTratamentoPresc.trimmed() == QLatin1String("S") && tratamento == 0) {
        ui::Dialogs::warning(QStringLiteral("Atenção!!! Favor Preencher o Tratamento\rParametro: habTratamentoPresc=\"S\""));
        return;
    }
    // Kept from the start, as it is needed to find the prescription again after the refresh at the
    // end.
    const int chave = nm.field(QStringLiteral("A_NOTAMED")).asInteger();
    const int codigocps = nm.field(QStringLiteral("CODIGOCPS")).asInteger();
    d::avisoDeAlta(form, codigocps);
    // New rows still being typed are saved so that the checks and the print include them. A new
    // NotaMed2 row without A_KITS was already cancelled above and does not get here.
    for (db::DataSet* ds : {form.NotaMed2, form.NotaMed6, form.NotaMed9})
        if (ds->state() == db::State::Insert) {
            ds->post();
            ds->refresh();
        }
    form.NotaMed2->first();
    if (d::ligadoNotaMed("ObrigarEvolucao") && d::semTexto(nm.field(QStringLiteral("EVOLUCAO")).asString())) {
        ui::Dialogs::error(QStringLiteral("Não é permitida a impressão sem evolução"));
        return;
    }
    // A malformed day parameter throws here, before anything has been printed.
    const QDateTime limite = LimiteDataPrescricao(QDate::fromString(dados.Data(), QStringLiteral("dd/MM/yyyy")),
                                                  d::parametroNotaMed("diasparaprescricao"));
    if (d::ligadoNotaMed("IncosistenciaPresc") && !d::itensConsistentes(form))
        return;

    // The date rule decides the first print step.
    bool fichaImpressa = false;
    const QDateTime data = nm.field(QStringLiteral("DATAHORA")).asDateTime();
    // A date before the limit prints now, and the second step then skips itself. A date exactly at
    // the limit matches neither branch and is left to the second step. A later date also goes on
    // to it, unless post-dating is off and the user's SUPERACESSO2 is N.
    if (data < limite) {
        d::passoDeImpressao(form, 1, fichaImpressa);
    } else if (data > limite && !d::ligadoNotaMed("permiteprescicaopost")) {
        db::Field* super = dados.Vendedor->findField(QStringLiteral("SUPERACESSO2"));
        if (super && super->asString().trimmed() == QLatin1String("N")) {
            ui::Dialogs::error(QStringLiteral("Não é permitida a impressão com data posterior"));
            return;
        }
    }

    // The lock the installation ties to printing; after a lock the second step does not run.
    const bool impresso = nm.field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("S");
    const TravaNaImpressao trava =
        DecideTravaNaImpressao(d::parametroNotaMed("TravaPrescricao"), impresso, form.ExisteItemSemParcela(chave));
    // Without an installed lock function the decision is ignored and the second step runs. When
    // the question is asked and refused, neither the lock nor the second step happens.
    auto& travar = TravaPrescricaoAoImprimir();
    if (trava == TravaNaImpressao::Nenhuma || !travar) {
        d::passoDeImpressao(form, 2, fichaImpressa);
    } else if (trava == TravaNaImpressao::SemPergunta) {
        travar(form, false);
    } else if (trava == TravaNaImpressao::ComParcelas) {
        travar(form, true);
    } else if (ui::Dialogs::ask(QStringLiteral("A prescrição somente poderá ser aprazada após travamento.\rDeseja "
                                               "travar a Prescrição agora?"),
                                ui::Information)) {
        travar(form, true);
    }

    // Reached whether or not the lock was accepted, and also after a failed print step, since
    // those failures are handled inside the step.
    if (VisitaDevidaNaImpressao(form))
        LancaVisitaImpressao(form);

    // Back on the prescription, its lock picture as it now stands.
    nm.refresh();
    // Repositions by key so that the IMPRESSO read next belongs to the prescription just handled.
    nm.locate(QStringLiteral("A_NOTAMED"), chave);
    form.Image1()->setVisible(nm.field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("S"));
    ReceitaControladosDaPrescricao(form);
}

// Prints a single part of the prescription. Items still without a part are first given the next
// number, and the user then chooses which part to see.
void ImprimeParcialNotaMed(TCad_NotaMed& form)
{
    namespace d = WS_UNIDADE;
    TDados& dados = form.dados();
    db::DataSet& nm = *form.NotaMed;
    if (!nm.active() || nm.isEmpty())
        return;
    form.PageControl1()->setCurrentWidget(form.TabMedicacao());
    if (form.NotaMed2->state() == db::State::Insert || form.NotaMed2->state() == db::State::Edit)
        form.NotaMed2->post();
    const int chave = nm.field(QStringLiteral("A_NOTAMED")).asInteger();
    d::avisoDeAlta(form, nm.field(QStringLiteral("CODIGOCPS")).asInteger());
    // The numbers are stored before the question is asked, so they remain even if the user cancels
    // the print.
    if (form.ExisteItemSemParcela(chave)) {
        dados.ExecutaSQL(QStringLiteral("UPDATE NOTAMED2 SET PARCELA = :P WHERE A_NOTAMED = :N AND PARCELA IS NULL"),
                         {{QStringLiteral("P"), form.ProximaParcela(chave).toInt()}, {QStringLiteral("N"), chave}});
        form.NotaMed2->refresh();
    }
    // Proposes the latest part: if the next number is now 4, the box suggests 3. Right after open
    // items were numbered, that is meant to be the part they received.
    const int proposta = form.ProximaParcela(chave).toInt() - 1;
    const QString resposta = ui::Dialogs::inputBox(QStringLiteral("Qual a parte da prescrição deseja imprimir"),
                                                   QStringLiteral("Parte - 0 não Imprime"), QString::number(proposta))
                                 .trimmed();
    // Cancelling with an empty answer or typing 0 ends here; other text that is not a number
    // throws in the next statement.
    if (resposta.isEmpty() || resposta == QLatin1String("0"))
        return;
    const int parte = d::inteiroOuErro(resposta);

    TFicha_Prescricao ficha(dados);
    ficha.SelecionaPrescricao(chave);
    ficha.SelecionaParcela(parte);
    // The initials are offered under the portrait layout's rule, but here a parameter decides
    // whether the picture is stretched.
    if (!d::ligadoNotaMed("InstSemAssinaturaDigitalizada") && d::ligadoNotaMed("PrescricaoDigital"))
        d::ofereceAssinatura(ficha.Assinatura, nm.field(QStringLiteral("A_MEDICOS")).asInteger(), {kRubricaDigitalizada},
                             d::ligadoNotaMed("InstAssinaturaEsticadaParcial"));
    ficha.copies = d::copiasDaFicha();
    ficha.w_Titulo->caption = QStringLiteral("Prescrição Parcial");
    // Always the preview: the printer is reached from it.
    d::saidaDaFicha(ficha, false);
}

// Signs by running the full print in sign mode and then opening the signer's page for the exported
// PDF. The user therefore goes through the same checks and lock questions as in a print.
void AssinaPrescricaoNotaMed(TCad_NotaMed& form)
{
    namespace d = WS_UNIDADE;
    TDados& dados = form.dados();
    db::DataSet& nm = *form.NotaMed;
    if (!nm.active() || nm.isEmpty())
        return;
    if (nm.state() == db::State::Insert || nm.state() == db::State::Edit)
        nm.post();
    // A filled HASH marks a prescription already signed, and it is not exported again.
    if (!d::semTexto(nm.field(QStringLiteral("HASH")).asString())) {
        ui::Dialogs::warning(QStringLiteral("Prontuário já foi assinado digitalmente anteriormente"));
        return;
    }
    const int codigocps = nm.field(QStringLiteral("CODIGOCPS")).asInteger();
    const int prescricao = nm.field(QStringLiteral("A_NOTAMED")).asInteger();
    // The signer's contract keeps this form of the name.
    const QString arquivo = QStringLiteral("\\prontuario_") + QString::number(codigocps) + QStringLiteral("\\prescricao_") +
                            QString::number(prescricao);
    // These boxes stay unticked afterwards; only the button's mode is put back.
    form.DiretoImpressora()->setChecked(false);
    form.CheckRetratoUTI()->setChecked(false);
    // Blanked so that the test after the print cannot accept the path of an earlier export when
    // this one was stopped by a check.
    form.setProperty(d::PropriedadePdf, QString());
    form.BotaoImprimir()->setProperty(d::PropriedadeModo, 7);
    // Restores ordinary printing on each return below and on exceptions. Otherwise the next click
    // on the button would write a PDF instead of printing.
    struct VoltaModo {
        QPushButton* b;
        ~VoltaModo() { b->setProperty(WS_UNIDADE::PropriedadeModo, 0); }
    } voltaModo{form.BotaoImprimir()};
    ImprimePrescricaoNotaMed(form);
    const QString pdf = CaminhoPdfNotaMed(form);
    // Covers the ways the print can end without a file: a failed check, a missing folder or an
    // export error.
    if (pdf.isEmpty() || !QFileInfo::exists(pdf)) {
        ui::Dialogs::error(QStringLiteral("O PDF da prescrição não foi gravado; a assinatura não foi iniciada."));
        return;
    }
    QUrl endereco;
    // A configured client id selects the A3 signer; without one, the local signer is used with the
    // user's CPF and the record's attendance and patient keys.
    const QString clientId = d::parametroNotaMed("SafeID_client_id").trimmed();
    if (!clientId.isEmpty()) {
        endereco = PaginaAssinaturaA3(arquivo, QString::number(dados.UsuarioLogado()));
        if (endereco.isEmpty()) {
            // An empty address can have two causes, so the parameter is tested again only to
            // choose the right message; both end the signing.
            if (!net::isSecureWebAddress(QUrl(d::parametroNotaMed("safeid_enderecoassinador").trimmed())))
                ui::Dialogs::error(QStringLiteral("O endereço do assinador digital precisa usar https."));
            else
                ui::Dialogs::warning(QStringLiteral("Assinatura A3 não configurada"));
            return;
        }
    } else {
        // A user dataset without the A_CPF field passes an empty text instead of failing on the
        // field lookup.
        const QString cpf = dados.Vendedor->findField(QStringLiteral("A_CPF"))
                                ? dados.Vendedor->field(QStringLiteral("A_CPF")).asString()
                                : QString();
        const int codigopac =
            db::scalar(*dados.conexoes().Fatura, QStringLiteral("SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C"),
                       {{QStringLiteral("C"), codigocps}}, dados.conexoes().TransFatura)
                .toInt();
        endereco = PaginaAssinadorLocal(arquivo, cpf, RegistroDoArquivo{codigocps, codigopac});
    }
    // An installed function receives the address instead of the system's default handler.
    if (auto& abre = AbrePaginaAssinador())
        abre(endereco);
    else
        QDesktopServices::openUrl(endereco);
}
