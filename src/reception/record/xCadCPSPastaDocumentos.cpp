// The record tab's other documents of the attendance's folder: the vital-signs chart, the
// patient control sheet, the admission cover, the admission request guide, the OPME
// request, the evolutions and the read-only risk classification; and the signature rule
// they share with the guides the record prints.
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <optional>

#include "consultation/xCrtl_Enfermagem.h"
#include "core/xRotinasPDF.h"
#include "core/xSGBD.h"
#include "data/atendimento/xGanchosProntuarioAtendimento.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/nursing/prints/xFicha_SinaisVitaes.h"
#include "inpatient/surgery/xRelatorioOPME.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Picture.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "printing/sheets/xDadosFicha.h"
#include "reception/xClasseRisco.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/xRubricaMedico.h"

namespace {
namespace WS_UNIDADE {

// Returns null unless CPS1 is open and holds a row, so callers test one pointer and may read
// fields straight away.
db::DataSet* atendimentoMostrado()
{
    db::DataSet* cps1 = Dados ? Dados->CPS1 : nullptr;
    return cps1 && cps1->active() && !cps1->isEmpty() ? cps1 : nullptr;
}

// Zero stands for no attendance shown. The handlers below test for a positive number before they
// read columns, ask questions or build a report.
int atendimento()
{
    db::DataSet* cps1 = atendimentoMostrado();
    return cps1 ? cps1->field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
}

// With no attendance shown the result is an invalid QVariant, which converts to 0, an empty text
// or an invalid date, so callers can convert it without a test of their own.
QVariant coluna(const char* nome)
{
    db::DataSet* cps1 = atendimentoMostrado();
    return cps1 ? cps1->field(QString::fromLatin1(nome)).value() : QVariant();
}

// The first authorization request item of the appointment the attendance was made from
// (its request's number), among those whose request passes `aceita`; 0 when none.
template <class Aceita>
int solicitacaoDaMarcacao(Aceita aceita)
{
    const QVariant marcacao = coluna("MARCACAO");
    // An attendance that was not made from an appointment has a null or zero MARCACAO, and the
    // query is skipped.
    if (marcacao.isNull() || marcacao.toInt() == 0)
        return 0;
    // The LEFT JOIN keeps items whose request row is absent; their OPME is then null. INDICE
    // decides which item comes first when several qualify.
    const QList<QVariantMap> itens =
        LinhasFicha(QStringLiteral("SELECT S2.CODIGOCPS2, S.OPME FROM SOLICITAGUIA2 S2\n"
                                   "LEFT JOIN SOLICITAGUIA S ON (S.NUMERO = S2.CODIGOCPS2)\n"
                                   "WHERE S2.MARCACAO = :MARCACAO ORDER BY S2.INDICE"),
                    {{QStringLiteral("MARCACAO"), marcacao}});
    // With items (0, blank), (51, blank) and (52, "X") in that order, a rule that accepts
    // everything gives 51, while one that wants OPME filled gives 52. An item without a positive
    // number is passed over before the rule is asked.
    for (const QVariantMap& i : itens)
        if (i.value(QStringLiteral("CODIGOCPS2")).toInt() > 0 && aceita(i))
            return i.value(QStringLiteral("CODIGOCPS2")).toInt();
    return 0;
}

// The professional whose council number is the attendance's requesting one; 0 when none.
int profissionalSolicitante()
{
    const QString crm = coluna("SOLCREMEB").toString().trimmed();
    if (crm.isEmpty())
        return 0;
    // The ORDER BY makes the choice steady when several professionals share a council number: the
    // lowest A_MEDICOS wins. Without a match the missing value converts to 0, which
    // assinaturaDoDocumento takes as no signature.
    return LinhaFicha(QStringLiteral("SELECT FIRST 1 A_MEDICOS FROM MEDICOS WHERE A_CREMEB = :CRM ORDER BY A_MEDICOS"),
                      {{QStringLiteral("CRM"), crm}})
        .value(QStringLiteral("A_MEDICOS"))
        .toInt();
}

// The output rule for a report form the record keeps: the general record, the folder's
// file, else the preview (`mostra`).
template <class Mostra>
void entregaGuardado(report::Report& relatorio, const SaidaProntuario& saida, int codigocps, const QString& arquivo,
                     Mostra mostra)
{
    // The general record receives a reference and prints later, so the report and the form that
    // owns it must stay alive after this call. That is why this rule serves reports kept by the
    // record and not ones built for a single print.
    if (saida.combinado) {
        saida.combinado->composto.add(relatorio);
        return;
    }
    if (!saida.pastaPdf.isEmpty()) {
        ExportaPDF(relatorio, ArquivoDoProntuario(saida, codigocps, arquivo));
        return;
    }
    mostra();
}

}  // namespace WS_UNIDADE
}  // namespace

// Runs at the end of criaPastaProntuario, because the place of these buttons is taken from the
// position of chkPDF, which must already be in the layout.
void TCad_CPS::criaPastaDocumentos()
{
    QWidget* barra = tsProntuario->findChild<QWidget*>(QStringLiteral("PanelImpressosProntuario"));
    QLayout* l = barra ? barra->layout() : nullptr;
    if (!l)
        return;
    // Before the output boxes, after the documents already there.
    int pos = priv->chkPDF ? l->indexOf(priv->chkPDF) : l->count();
    // Each call inserts at pos and moves it on, so the order of the calls is the order on the bar.
    // If chkPDF stands at index 5, "SV" takes 5, "Controle" 6 and so on to "Classe Risco" at 9,
    // and the box ends at 10.
    const auto botao = [&](QPushButton*& b, const char* nome, const QString& texto, void (TCad_CPS::*h)()) {
        b = botaoDoProntuario(barra, pos++, nome, texto, h);
    };
    botao(priv->BitBtn27, "BitBtn27", QStringLiteral("SV"), &TCad_CPS::BitBtn27Click);
    botao(priv->BitBtnCtrl, "BitBtnCtrl", QStringLiteral("Controle"), &TCad_CPS::BitBtnCtrlClick);
    botao(priv->BitBtn19, "BitBtn19", QStringLiteral("Autorização"), &TCad_CPS::BitBtn19Click);
    priv->BitBtn19->setEnabled(bool(Ganchos_CadCPS().GuiaSolicitacaoInternacao));
    botao(priv->BitBtn22, "BitBtn22", QStringLiteral("OPME"), &TCad_CPS::BitBtn22Click);
    botao(priv->BitBtn29, "BitBtn29", QStringLiteral("Classe Risco"), &TCad_CPS::BitBtn29Click);
}

// Only the folder is filled in, never the general record. pastaprontuario gives an empty folder
// while documents are being gathered or when "Gerar PDF" is not ticked.
QString TCad_CPS::arquivoDaPasta(const QString& arquivo)
{
    SaidaProntuario saida;
    saida.pastaPdf = pastaprontuario();
    return ArquivoDoProntuario(saida, WS_UNIDADE::atendimento(), arquivo);
}

// A null image means the document goes out unsigned: no database or professional, no stored image,
// or the user answered no. The image is fetched before the question, so nobody is asked about a
// signature that does not exist.
QImage TCad_CPS::assinaturaDoDocumento(int medico, const QString& nome, bool tambemTotal)
{
    if (!SGBD || medico <= 0)
        return {};
    const QImage imagem = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, nome);
    // Nothing to offer when the professional has no such image.
    if (imagem.isNull())
        return {};
    // The question belongs to a single document printed from the record page. With only
    // prontuariototal set and that page current, the admission guide passes tambemTotal as true
    // and is signed without asking, while the OPME request passes false and still asks.
    const bool semPergunta = UnirRelatorio || priv->Assinatura || PageControl1->currentWidget() != priv->TabProntuario ||
                             (tambemTotal && prontuariototal);
    // When no question is due the dialog is skipped and the image is used: silence means signed.
    if (!semPergunta && !ui::Dialogs::ask(kPerguntaAssinaturaProntuario, ui::Information))
        return {};
    return imagem;
}

void TCad_CPS::CarregaRubricaMedico(report::Picture& assinatura)
{
    CarregaRubricaProfissional(assinatura, WS_UNIDADE::coluna("MEDRESP").toInt(), prontuariototal);
}

// Prints whole days, from midnight of the admission date to the last second of the discharge date.
// A stay without recorded vital signs ends quietly, with no document and no message.
void TCad_CPS::BitBtn27Click()
{
    namespace u = WS_UNIDADE;
    const int cps = u::atendimento();
    if (cps <= 0)
        return;
    const QDate inicio = u::coluna("A_DATAFAT").toDateTime().date();
    // A stay not yet discharged shows its chart up to the end of today.
    QDate saida = u::coluna("DATASAIDA").toDateTime().date();
    if (!saida.isValid())
        saida = QDate::currentDate();
    // A discharge on the 12th at 10:00 still includes a reading taken at 18:00 that day.
    const QDateTime fim(saida, QTime(23, 59, 59));
    if (LinhaFicha(QStringLiteral("SELECT FIRST 1 1 AS HA FROM EVOLUCAOENF E INNER JOIN CPS1 C ON (C.CODIGOCPS = "
                                  "E.CODIGOCPS)\n"
                                  "WHERE E.CODIGOCPS = :CODIGOCPS AND E.TIPO = '7' AND E.CONTEUDO = 'SINAIS VITAIS'\n"
                                  "AND E.DATAHORA >= C.A_DATAFAT AND E.DATAHORA <= :FIM"),
                   {{QStringLiteral("CODIGOCPS"), cps}, {QStringLiteral("FIM"), fim}})
            .isEmpty())
        return;
    auto ficha = std::make_unique<TFicha_SinaisVitaes>();
    ficha->Define(cps, QDateTime(inicio, QTime(0, 0)), fim);
    EntregaImpressaoProntuario(std::move(ficha), saidaProntuario(), cps, QStringLiteral("sinaisvitais.pdf"));
    // CaminhoPDF is shared by the form's print handlers, so it is emptied to keep this document's
    // target away from the next one.
    CaminhoPDF.clear();
}

void TCad_CPS::BitBtnCtrlClick()
{
    const int cps = WS_UNIDADE::atendimento();
    if (cps <= 0)
        return;
    auto controle = std::make_unique<TCrtl_Enfermagem>();
    // The sheet itself tells whether it could be opened for the attendance; on false it is
    // destroyed here and nothing is delivered.
    if (!controle->Abre(cps))
        return;
    EntregaImpressaoProntuario(std::move(controle), saidaProntuario(), cps, QStringLiteral("controle.pdf"));
    CaminhoPDF.clear();
}

void TCad_CPS::BitBtn18Click()
{
    if (WS_UNIDADE::atendimento() <= 0)
        return;
    // The cover's own print reads the target file and the general record from the form.
    CaminhoPDF = arquivoDaPasta(QStringLiteral("capainternamento.pdf"));
    // Clears the shared path even when BitBtn6Click leaves by an exception; otherwise a later
    // print could pick up the cover's file name.
    const auto limpa = qScopeGuard([this] { CaminhoPDF.clear(); });
    BitBtn6Click();
}

void TCad_CPS::BitBtn19Click()
{
    namespace u = WS_UNIDADE;
    const int cps = u::atendimento();
    if (cps <= 0 || !Ganchos_CadCPS().GuiaSolicitacaoInternacao)
        return;
    posicionaConvenioDoAtendimento();
    const int numero = u::solicitacaoDaMarcacao([](const QVariantMap&) { return true; });
    if (numero <= 0) {
        QApplication::beep();
        return;
    }
    // The output is settled before the signature, so a missing root folder is refused before the
    // user is asked anything.
    const SaidaProntuario saida = saidaProntuario();
    const QImage rubrica = assinaturaDoDocumento(u::coluna("MEDRESP").toInt(), kRubricaDigitalizada, true);
    EntregaImpressaoProntuario(Ganchos_CadCPS().GuiaSolicitacaoInternacao(*this, numero, rubrica), saida, cps,
                               QString::fromUtf8("autorização.pdf"));
    CaminhoPDF.clear();
}

// Differs from the admission guide in two ways: the request must have OPME filled in, and the
// signature is that of the requesting professional, not the responsible one.
void TCad_CPS::BitBtn22Click()
{
    namespace u = WS_UNIDADE;
    const int cps = u::atendimento();
    if (cps <= 0)
        return;
    posicionaConvenioDoAtendimento();
    const int numero = u::solicitacaoDaMarcacao(
        [](const QVariantMap& i) { return !i.value(QStringLiteral("OPME")).toString().trimmed().isEmpty(); });
    if (numero <= 0) {
        QApplication::beep();
        return;
    }
    const SaidaProntuario saida = saidaProntuario();
    // Made on first use and kept in priv, since the general record still refers to it after this
    // handler returns. Later clicks reuse the same object.
    if (!priv->RelatorioOPME)
        priv->RelatorioOPME = std::make_shared<TRelatorioOPME>();
    TRelatorioOPME& opme = *priv->RelatorioOPME;
    // Assigned on every print, even when null, so that the signature of an earlier request does
    // not stay on the reused report.
    opme.AssinaturaDoChamador = assinaturaDoDocumento(u::profissionalSolicitante(), kAssinaturaDigitalizada, false);
    opme.Prepara(numero);
    u::entregaGuardado(opme.Relatorio, saida, cps, QStringLiteral("opme.pdf"), [&opme] { opme.Mostra(false); });
    // The general record reads the request when it prints.
    if (!saida.combinado)
        opme.Solicitacao->close();
    CaminhoPDF.clear();
}

void TCad_CPS::BitBtn29Click()
{
    if (WS_UNIDADE::atendimento() <= 0)
        return;
    // Closing and opening again rereads the data, so the window does not show rows left from an
    // earlier opening.
    Dados->CPSOBS->close();
    Dados->CPSOBS->open();
    TClasseRisco& janela = TClasseRisco::Instancia();
    // A view only; the window's other openers find it editable again.
    janela.BloqueiaEnfermagem(true);
    const auto libera = qScopeGuard([&janela] { janela.BloqueiaEnfermagem(false); });
    ui::Modal::exec(janela);
}

void TCad_CPS::EvolucoesDaPasta()
{
    const int cps = WS_UNIDADE::atendimento();
    if (cps <= 0 || !Ganchos_ProntuarioAtendimento().EvolucoesRetrato)
        return;
    const SaidaProntuario saida = saidaProntuario();
    CaminhoPDF = ArquivoDoProntuario(saida, cps, QStringLiteral("evolucoes.pdf"));
    // The composite pointer tells the hook where to deliver: set while the general record gathers,
    // null otherwise. The path is passed in both cases.
    Ganchos_ProntuarioAtendimento().EvolucoesRetrato(cps, saida.combinado ? &saida.combinado->composto : nullptr, CaminhoPDF);
    CaminhoPDF.clear();
}
