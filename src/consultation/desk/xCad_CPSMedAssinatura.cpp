// Signing the record from the desk: the cloud signing page, which signs the PDF copy a
// print leaves in the attendance's record folder, or the advanced e-signature service,
// which returns a hash kept on the attendance.
#include <QBoxLayout>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "core/xParametros.h"
#include "core/xRotinasExternas.h"
#include "core/xSGBD.h"
#include "data/xAssinaturaEletronica.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// The cloud route counts as configured when the parameter holds anything besides blanks.
// BotaoAssinaturaNuvemClick and assinaturaexamesClick do nothing without it, while
// BotaoAssinaturaAvancadaClick falls back to the e-signature service.
bool comNuvem()
{
    return !ValorParametro("SafeID_client_id").trimmed().isEmpty();
}

// The signing page of a file of the record folder, in the browser; nothing is awaited.
void abrePaginaAssinatura(const QString& codigocps, const QString& nome)
{
    // The logged user's number goes along as text, or 0 when there is no Dados.
    const QUrl pagina =
        PaginaAssinaturaA3(ArquivoAssinaturaA3(codigocps, nome), QString::number(Dados ? Dados->UsuarioLogado() : 0));
    // AbreEnderecoWeb() hands back a callable that may be unset, so it is tested before the second
    // pair of parentheses calls it. An empty address or an unset callable opens nothing and says
    // nothing.
    if (!pagina.isEmpty() && AbreEnderecoWeb())
        AbreEnderecoWeb()(pagina);
}

// Guards the field reads that follow it: a null, closed or empty dataset has no current row. The
// three tests run in this order, so a null pointer is never followed.
bool comLinhaAssinatura(db::DataSet* ds)
{
    return ds && ds->active() && !ds->isEmpty();
}

}  // namespace WS_UNIDADE
}  // namespace

// Two buttons are created here, while BotaoAssinaturaAvancada must already exist because it is
// only connected. ImprimeEvolucao and a tsSolicitacao with a layout are needed beforehand too.
void TCad_CPSMed::ligaAssinatura()
{
    d_->BotaoAssinaturaNuvem = new QPushButton(QStringLiteral("Assinatura Avançada"), d_->ImprimeEvolucao->parentWidget());
    d_->BotaoAssinaturaNuvem->setObjectName(QStringLiteral("c"));
    // The button goes right after the print button when the parent's layout is a box; with another
    // layout it stays a plain child that nothing positions.
    if (auto* linha = qobject_cast<QBoxLayout*>(d_->ImprimeEvolucao->parentWidget()->layout()))
        linha->insertWidget(linha->indexOf(d_->ImprimeEvolucao) + 1, d_->BotaoAssinaturaNuvem);
    d_->assinaturaexames = new QPushButton(QStringLiteral("Assinatura Avançada"), d_->tsSolicitacao);
    d_->assinaturaexames->setObjectName(QStringLiteral("assinaturaexames"));
    d_->tsSolicitacao->layout()->addWidget(d_->assinaturaexames);
    ui::connect(d_->BotaoAssinaturaNuvem, &QPushButton::clicked, this, &TCad_CPSMed::BotaoAssinaturaNuvemClick);
    ui::connect(d_->assinaturaexames, &QPushButton::clicked, this, &TCad_CPSMed::assinaturaexamesClick);
    ui::connect(d_->BotaoAssinaturaAvancada, &QPushButton::clicked, this, &TCad_CPSMed::BotaoAssinaturaAvancadaClick);
}

// Gives the path of a PDF in the attendance's folder and creates that folder on the way. For
// attendance 123 and the name atendimento_123 the path ends in prontuario_123/atendimento_123.pdf.
// Without a record folder the result is empty, which callers must test. CPS1 needs a current row.
QString TCad_CPSMed::ArquivoProntuario(const QString& nome)
{
    QString pasta;
    PastaProntuario(pasta);
    if (pasta.isEmpty())
        return {};
    const QString cps = dados_.CPS1->field(QStringLiteral("CODIGOCPS")).asString();
    QDir(pasta).mkpath(QStringLiteral("prontuario_") + cps);
    // The folder of signed copies gets the same subfolder, but only when its parameter is set; the
    // returned path always stays under the record folder.
    const QString assinados = ValorParametro("pasta_prontuario_assinado").trimmed();
    if (!assinados.isEmpty())
        QDir().mkpath(QDir(assinados).filePath(QStringLiteral("prontuario_") + cps));
    return QDir(pasta).filePath(QStringLiteral("prontuario_") + cps + QLatin1Char('/') + nome + QStringLiteral(".pdf"));
}

// Prints the current evolution to a PDF under a fixed name, then opens the signing page for that
// same name. It needs a row in both CPS1 and CPSAMEV.
void TCad_CPSMed::BotaoAssinaturaNuvemClick()
{
    namespace d = WS_UNIDADE;
    if (!d::comNuvem() || !d::comLinhaAssinatura(dados_.CPS1) || !d::comLinhaAssinatura(d_->CPSAMEV))
        return;
    const QString nome = QStringLiteral("evolucaoprontuario_") + d_->CPSAMEV->field(QStringLiteral("NUMERO")).asString();
    // Without the record folder there is no copy for the page to sign.
    d_->ArquivoPDFEvolucao = ArquivoProntuario(nome);
    // Runs on every way out, the early return and an exception included, so a later print does not
    // inherit this path or the tag 7.
    const auto limpa = qScopeGuard([this] {
        d_->ArquivoPDFEvolucao.clear();
        d_->TagEvolucao = 0;
    });
    if (d_->ArquivoPDFEvolucao.isEmpty())
        return;
    // BitBtnAnamneseClick takes no arguments, so the path and the tag must both be in place before
    // it is called.
    d_->TagEvolucao = 7;
    BitBtnAnamneseClick();
    d::abrePaginaAssinatura(dados_.CPS1->field(QStringLiteral("CODIGOCPS")).asString(), nome);
}

void TCad_CPSMed::assinaturaexamesClick()
{
    namespace d = WS_UNIDADE;
    if (!d::comNuvem() || !d::comLinhaAssinatura(dados_.CPS1))
        return;
    // Read before the print, so the page opens for the attendance that was current at the click,
    // whatever ExamesClick does to the dataset.
    const QString cps = dados_.CPS1->field(QStringLiteral("CODIGOCPS")).asString();
    d_->TagExames = 7;
    const auto volta = qScopeGuard([this] { d_->TagExames = 0; });
    ExamesClick();
    // The page opens even when there was nothing to print.
    d::abrePaginaAssinatura(cps, QStringLiteral("examesprontuario_") + cps);
}

// Starts from the document of DocumentoConclusao and changes the date, the text's ending and the
// layout settings for the attendance as a whole.
DocumentoAssinatura TCad_CPSMed::DocumentoAtendimentoAssinatura()
{
    DocumentoAssinatura d = DocumentoConclusao();
    const QDateTime data = dados_.CPS1->field(QStringLiteral("A_DATAFAT")).asDateTime();
    // A time of exactly midnight is taken as a date without a time: 05/03/2024 00:00 gives
    // 05/03/2024, while 14:30 on that day gives 05/03/2024 14:30:00.
    d.data = data.time() == QTime(0, 0) ? data.date().toString(QStringLiteral("dd/MM/yyyy"))
                                        : data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    d.texto += QStringLiteral("\r\n");
    d.membroProntuario = QStringLiteral("vorstalRecord");
    d.documentoComFimDeLinha = true;
    d.leiaute = LeiautePacoteAssinatura::Linhas;
    return d;
}

void TCad_CPSMed::BotaoAssinaturaAvancadaClick()
{
    namespace d = WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!d::comLinhaAssinatura(&cps1))
        return;
    const QString cps = cps1.field(QStringLiteral("CODIGOCPS")).asString();
    // The cloud route ends here, so the identification and stored hash checks below apply only to
    // the e-signature service.
    if (d::comNuvem()) {
        FichadoAtendimentoClick(7);
        d::abrePaginaAssinatura(cps, QStringLiteral("atendimento_") + cps);
        return;
    }
    ServicoAssinatura& servico = ServicoDeAssinatura();
    if (!servico.instalado())
        return;
    DocumentoAssinatura documento = DocumentoAtendimentoAssinatura();
    // Either the CPF or the registration number is enough; only when both are empty does signing
    // stop, and an open edit is then still unposted.
    if (documento.cpfPaciente.isEmpty() && documento.matriculaPaciente.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Necessário CPF do paciente e ou Matricula do Paciente"));
        return;
    }
    // Pending changes are posted first and the document is built again from the posted row,
    // because the one above was taken from fields still being edited.
    if (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert) {
        cps1.post();
        documento = DocumentoAtendimentoAssinatura();
    }
    // A hash of blanks only counts as unsigned.
    if (!cps1.field(QStringLiteral("HASH")).asString().trimmed().isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Prontuário já foi assinado digitalmente anteriormente"));
        return;
    }
    // The client checks the stored hash again, sends, and stores and commits the answer.
    if (!servico.Assina(documento, this).isEmpty())
        cps1.refresh();
}

// Every condition that is not met ends in a null image, so the caller has to test for one.
QImage TCad_CPSMed::CarregaAssinaturaMedico()
{
    namespace d = WS_UNIDADE;
    // Both a missing setting, which reads as 0, and a missing IniConfig, which leaves the text
    // empty, keep the scanned signature off; only the value 1 turns it on.
    const QString ligada = IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("assinaturaeletronica"),
                                                             QStringLiteral("0"))
                                     : QString();
    if (ligada.trimmed() != QLatin1String("1") || !SGBD || !SGBD->Imagens || !d::comLinhaAssinatura(dados_.CPS1))
        return {};
    const int medico = dados_.CPS1->field(QStringLiteral("MEDRESP")).asInteger();
    return ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, kAssinaturaDigitalizada);
}
