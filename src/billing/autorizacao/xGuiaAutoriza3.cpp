/*
 * Lays out the authorization guide once, in the constructor, and refills its labels for each
 * print. The base class's Prepara drives a print: it collects the item rows through LeItem, calls
 * QuickRepBeforePrint to fill the captions, then renders, during which the band callbacks and
 * needData supply the requester block, the item rows and the page number. The height of the items
 * band is the switch between guide and medical report, and it is read again at each print. Because
 * the object outlives a print, whatever a print may leave unset is cleared first.
 */
#include "billing/autorizacao/xGuiaAutoriza3.h"

#include <QDateTime>

#include "billing/autorizacao/xAutorizacaoItem.h"
#include "core/xRotinasPDF.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {

using report::px;

using guiasolicitacao::caixa;
using guiasolicitacao::rotulo;

// A small square with the mark it may carry and its caption after it.
report::Label* marcaGuia3(report::Band* b, qreal x, qreal y, const QString& legenda)
{
    b->add<report::Shape>(QRectF(px(x), px(y), px(12), px(12)));
    report::Label* m = rotulo(b, x + 2, y, 10, QString(), 8, report::Bold);
    rotulo(b, x + 16, y, 110, legenda);
    return m;
}

report::Label* textoGuia3(report::Band* b, qreal y, qreal w)
{
    report::Label* l = rotulo(b, 0, y, w, QString(), 9);
    l->wordWrap = true;
    l->autoStretch = true;
    return l;
}

// The order follows TIPOGUIA, 1 to 5, and the captions of the type boxes in the constructor: type
// n has the title at index n - 1. The first entry also serves as the title before a request is
// read.
const QStringList kTitulosGuia3 = {QStringLiteral("GUIA DE AUTORIZAÇÃO PARA INTERNAMENTO"),
                              QStringLiteral("GUIA DE SOLICITAÇÃO DE PRORROGAÇÃO"),
                              QStringLiteral("GUIA DE AUTORIZACAO P/ EXAME DIAGNÓSTICO"),
                              QStringLiteral("GUIA DE AUTORIZACAO P/ TERAPIAS"),
                              QStringLiteral("GUIA DE AUTORIZACAO P/ CONSULTA ESPECIALISTA")};

}  // namespace

// Settings made on the kept guide, such as the signature flag, the item filter and the height of
// the items band, carry over to the next print until they are set again.
TGuiaAutoriza3& TGuiaAutoriza3::Instancia(TDados& dados) { return GuiaMantida<TGuiaAutoriza3>(dados); }

// The items' query is passed as eight lines whose positions matter: index 5 is the WHERE, index 6
// an empty slot that SoItensComAutorizacao fills, index 7 the ORDER BY. A line added or removed
// before the slot would put that condition in the wrong place. The join to SOLICITAGUIA supplies
// the plan the condition refers to, and the inner join to SERVICOS drops items whose service has
// no row there.
TGuiaAutoriza3::TGuiaAutoriza3(TDados& dados)
    : TGuiaSolicitacao(
          dados, QStringLiteral("CONVENIO.A_NOME AS NOMECONVENIO"),
          {QStringLiteral("SELECT I.INDICE, I.QUANTIDADE, I.CODIGOAMB, I.PROCEDIMENTO, I.SENHA, I.PRESENHA, I.AUTORIZADOR"),
           QStringLiteral("FROM SOLICITAGUIA2 I JOIN SOLICITAGUIA SolicitaGuia ON SolicitaGuia.NUMERO = I.CODIGOCPS2"),
           QStringLiteral("JOIN SERVICOS ON SERVICOS.CODIGOSERV = I.CODIGOSERV"), QString(), QString(),
           QStringLiteral("WHERE I.CODIGOCPS2 = :NUMERO"), QString(), QStringLiteral("ORDER BY I.INDICE")})
{
    title = kTitulosGuia3.first();
    // The content width is expressed in the layout units that px() converts. The helpers rotulo,
    // caixa and marcaGuia3 convert their own arguments, so they take plain numbers, while bands,
    // shapes and pictures created directly need px() around each measure.
    const qreal w = page.contentWidth() / px(1);

    // Title: logo, title, number, plan and the requester block.
    Titulo = addBand(report::BandType::Title, px(120));
    Titulo->name = QStringLiteral("Titulo");
    Logo = Titulo->add<report::Picture>(QRectF(0, 0, px(110), px(60)));
    Logo->stretch = true;
    Logo->keepRatio = true;
    w_Titulo = rotulo(Titulo, 120, 4, w - 240, title, 11, report::Bold);
    w_Titulo->alignment = Qt::AlignHCenter;
    w_Numero = rotulo(Titulo, w - 110, 4, 110, QString(), 11, report::Bold);
    w_Numero->alignment = Qt::AlignRight;
    w_Convenio = rotulo(Titulo, 120, 26, w - 240, QString(), 10, report::Bold);
    w_Convenio->alignment = Qt::AlignHCenter;
    QRLabel44 = rotulo(Titulo, 120, 46, w - 120, QString(), 9, report::Bold);
    QRLabel45 = rotulo(Titulo, 120, 60, w - 120, QString());
    QRLabel46 = rotulo(Titulo, 120, 73, w - 120, QString());
    QRLabel47 = rotulo(Titulo, 120, 86, w - 120, QString());
    QRLabel48 = rotulo(Titulo, 120, 99, (w - 120) / 2, QString());
    QRLabel49 = rotulo(Titulo, 120 + (w - 120) / 2, 99, (w - 120) / 2, QString());
    Titulo->beforePrint = [this](report::Band&, bool&) { TituloBeforePrint(); };

    // This band and the ones below, down to the column headings, are children of the title band
    // and so print after it, in the order they are added, ahead of the items.
    ChildBand1 = Titulo->addChild(px(110));
    ChildBand1->name = QStringLiteral("ChildBand1");
    w_Nome = caixa(ChildBand1, 0, 0, w - 260, QStringLiteral("Nome do Segurado"));
    w_Matricula = caixa(ChildBand1, w - 260, 0, 160, QStringLiteral("Código de Identificação do Segurado"));
    w_Nasc = caixa(ChildBand1, w - 100, 0, 100, QStringLiteral("Data Nascimento"));
    w_MedicoSol = caixa(ChildBand1, 0, 36, w - 320, QStringLiteral("Redoda Responsável"));
    w_Cremeb = caixa(ChildBand1, w - 320, 36, 120, QStringLiteral("CRM do Médico Solic. e/ou CNPJ"));
    w_Fax = caixa(ChildBand1, w - 200, 36, 100, QStringLiteral("Nº Fax para Retorno"));
    w_Data = caixa(ChildBand1, w - 100, 36, 100, QStringLiteral("Data da Solicitação"));
    const QStringList tipos = {QStringLiteral("Internação"), QStringLiteral("Prorrogação"),
                               QStringLiteral("Exame Diagnostico"), QStringLiteral("Terapias"),
                               QStringLiteral("Consulta Especialista")};
    // The position in w_Tipo is the request's type less one; QuickRepBeforePrint relies on it to
    // place the X. The step of w / 5 assumes five captions.
    for (int i = 0; i < tipos.size(); ++i)
        w_Tipo << marcaGuia3(ChildBand1, i * (w / 5), 80, tipos.at(i));

    BandaInternamento = Titulo->addChild(px(44));
    BandaInternamento->name = QStringLiteral("BandaInternamento");
    rotulo(BandaInternamento, 0, 2, 140, QStringLiteral("Tipo de Internação"), 8, report::Bold);
    const QStringList clinicas = {QStringLiteral("Clinica"), QStringLiteral("Cirurgica"), QStringLiteral("Obstetricia"),
                                  QStringLiteral("Pediatria")};
    // The order matters here too: TIPOINTERNACAO 1 to 4 selects the mark at index 0 to 3.
    for (int i = 0; i < clinicas.size(); ++i)
        w_Tipo1 << marcaGuia3(BandaInternamento, 140 + i * 100, 2, clinicas.at(i));
    rotulo(BandaInternamento, 0, 24, 110, QStringLiteral("Diaria(s) prevista(s)"));
    w_Diarias = rotulo(BandaInternamento, 112, 24, 40, QString(), 8, report::Bold);
    w_SubTipo = rotulo(BandaInternamento, 160, 24, 80, QString(), 8, report::Bold);
    QRLabelLeito = rotulo(BandaInternamento, 250, 24, 40, QStringLiteral("Leito"));
    w_Leito = rotulo(BandaInternamento, 292, 24, w - 292, QString(), 8, report::Bold);

    QRBand1 = Titulo->addChild(px(120));
    QRBand1->name = QStringLiteral("QRBand1");
    rotulo(QRBand1, 0, 2, 50, QStringLiteral("CID-10:"), 8, report::Bold);
    w_Cid = rotulo(QRBand1, 52, 2, 60, QString(), 9);
    w_Cid10 = rotulo(QRBand1, 120, 2, w - 120, QString(), 9);
    QRLabelHistorico = rotulo(QRBand1, 0, 20, w, QStringLiteral("Histórico Patológico Atual"), 9, report::Bold);
    w_Historico = textoGuia3(QRBand1, 36, w);
    rotulo(QRBand1, 0, 56, w, QStringLiteral("Principais Resultados de Provas Diagnósticas"), 9, report::Bold);
    w_ProvaDiag = textoGuia3(QRBand1, 72, w);
    Colunas = Titulo->addChild(px(18));
    report::Band* colunas = Colunas;
    colunas->name = QStringLiteral("Colunas");
    rotulo(colunas, 0, 2, 300, QStringLiteral("Codigo dos Procedimento(s)"), 8, report::Bold);
    rotulo(colunas, w - 280, 2, 40, QStringLiteral("Quant."), 8, report::Bold);
    rotulo(colunas, w - 230, 2, 70, QStringLiteral("Senha"), 8, report::Bold);
    rotulo(colunas, w - 155, 2, 70, QStringLiteral("Pré-Senha"), 8, report::Bold);
    rotulo(colunas, w - 80, 2, 80, QStringLiteral("Autorizador"), 8, report::Bold);
    // The headings follow the same two conditions as the item rows in needData, so they do not
    // stand above an empty list in report mode or when items are not printed by line.
    colunas->beforePrint = [this](report::Band&, bool& imprime) { imprime = !relatorio_ && itensPorLinha_; };

    QRSubDetail1 = addBand(report::BandType::Detail, px(16));
    QRSubDetail1->name = QStringLiteral("QRSubDetail1");
    report::Label* codigo = rotulo(QRSubDetail1, 0, 1, 70, QString());
    report::Label* nome = rotulo(QRSubDetail1, 72, 1, w - 356, QString());
    report::Label* quantidade = rotulo(QRSubDetail1, w - 280, 1, 40, QString());
    report::Label* senha = rotulo(QRSubDetail1, w - 230, 1, 70, QString());
    report::Label* presenha = rotulo(QRSubDetail1, w - 155, 1, 70, QString());
    report::Label* autorizador = rotulo(QRSubDetail1, w - 80, 1, 80, QString());
    // Called for each detail row, with detailNumber() as a zero-based index into itens_: with
    // three items, rows 0 to 2 are filled and row 3 returns false, which ends the detail. The
    // lambda copies the label pointers because the local variables holding them end with the
    // constructor.
    needData = [=, this](report::Report&) {
        const int i = detailNumber();
        if (relatorio_ || !itensPorLinha_ || i >= int(itens_.size()))
            return false;
        const Item& it = itens_.at(i);
        codigo->caption = it.codigo;
        nome->caption = it.nome;
        quantidade->caption = it.quantidade;
        senha->caption = it.senha;
        presenha->caption = it.presenha;
        autorizador->caption = it.autorizador;
        return true;
    };

    Sumario = addBand(report::BandType::Summary, px(170));
    Sumario->name = QStringLiteral("Sumario");
    w_Local = caixa(Sumario, 0, 10, w / 2 - 100, QStringLiteral("Local"));
    w_DataSumario = caixa(Sumario, w / 2 - 100, 10, 100, QStringLiteral("Data"));
    Assinatura = Sumario->add<report::Picture>(QRectF(px(20), px(50), px(w / 2 - 60), px(70)));
    Assinatura->name = QStringLiteral("Assinatura");
    Assinatura->stretch = true;
    Assinatura->keepRatio = true;
    Sumario->add<report::Shape>(QRectF(px(20), px(122), px(w / 2 - 60), px(1)), report::ShapeType::HorizontalLine);
    rotulo(Sumario, 20, 124, w / 2 - 60, QStringLiteral("Assinatura e Carimbo"))->alignment = Qt::AlignHCenter;
    const qreal xc = w / 2 + 10;
    Sumario->add<report::Shape>(QRectF(px(xc), px(10), px(w - xc), px(150)));
    rotulo(Sumario, xc + 4, 12, w - xc - 8, QStringLiteral("Uso Exclusivo do Convênio"), 9, report::Bold)->alignment =
        Qt::AlignHCenter;
    rotulo(Sumario, xc + 4, 36, w - xc - 8, QStringLiteral("Código(s) Autorizado(s)"));
    rotulo(Sumario, xc + 4, 90, (w - xc) / 2, QStringLiteral("Data"));
    rotulo(Sumario, xc + 4 + (w - xc) / 2, 90, (w - xc) / 2 - 8, QStringLiteral("Diárias"));
    rotulo(Sumario, xc + 4, 130, w - xc - 8, QStringLiteral("Ass/Carimbo Consultória Técnica"));

    w_Rodape = addBand(report::BandType::PageFooter, px(16));
    w_Rodape->name = QStringLiteral("w_Rodape");
    w_Hora = rotulo(w_Rodape, 0, 2, 120, QString(), 7);
    w_Pagina = rotulo(w_Rodape, 130, 2, 80, QString(), 7);
    w_Usuario = rotulo(w_Rodape, 220, 2, 200, QString(), 7);
    w_Formulario = rotulo(w_Rodape, w - 120, 2, 120, QStringLiteral("GuiaAutoriza3_"), 7);
    w_Formulario->alignment = Qt::AlignRight;
    // The page number changes while the document is rendered, so it is set as each footer prints,
    // unlike the user and time, which are filled once per print.
    w_Rodape->beforePrint = [this](report::Band&, bool&) {
        w_Pagina->caption = QStringLiteral("Página: %1").arg(pageNumber());
    };
}

// The slot is replaced, not appended to, so repeated calls do not pile up conditions and false
// restores the unfiltered query. The change takes effect when Prepara next opens the items.
void TGuiaAutoriza3::SoItensComAutorizacao(bool somente)
{
    QStringList linhas = Solicitacao2->sql().lines();
    linhas[6] = somente ? QStringLiteral(" AND ") + ExpressaoAutorizacaoItem(QStringLiteral("I"),
                                                                              QStringLiteral("SolicitaGuia.CONVENIO")) +
                              QStringLiteral(" = 'S'")
                        : QString();
    Solicitacao2->sql().setLines(linhas);
}

void TGuiaAutoriza3::ModoRelatorio(bool relatorio)
{
    // The height is what QuickRepBeforePrint tests to decide the mode; the other settings here are
    // worked out again there. The value restored must match the height given to the band in the
    // constructor.
    QRSubDetail1->height = relatorio ? 0 : px(16);
    BandaInternamento->enabled = !relatorio;
    Sumario->enabled = !relatorio;
    w_Titulo->caption = relatorio ? QStringLiteral("RELATÓRIO MÉDICO") : kTitulosGuia3.first();
}

// Gives ward and bed joined by a comma without a space: ward "Norte" and bed "12" become
// "Norte,12".
QString TGuiaAutoriza3::Leito(int atendimento, const QDateTime& momento)
{
    const LeitoMomento l = LeitoNoMomento(*d.conexoes().Fatura, d.conexoes().TransFatura, atendimento, momento);
    // No bed in force at the request's moment is an observation bed.
    if (!l.encontrado)
        return QStringLiteral("Leito de Observação");
    return l.nomeAla.trimmed() + QStringLiteral(",") + l.nomeLeito.trimmed();
}

// Runs with the request's query still open and the items already collected, just before rendering.
// The captions set here are therefore final, except those that band callbacks change while the
// pages are made.
void TGuiaAutoriza3::QuickRepBeforePrint()
{
    db::DataSet& s = *Solicitacao;
    // The mode is fixed here for the whole print, so the headings and needData see the same value
    // during rendering.
    relatorio_ = QRSubDetail1->height == 0;
    const QString tipo = s.field(QStringLiteral("TIPOGUIA")).asString().trimmed();
    const int n = tipo.toInt();
    if (relatorio_) {
        w_Titulo->caption = QStringLiteral("RELATÓRIO MÉDICO");
    } else {
        // Type "3" takes the title at index 2. An empty, non-numeric or out-of-range type gives a
        // blank title, and the loop below then marks no box.
        w_Titulo->caption = n >= 1 && n <= 5 ? kTitulosGuia3.at(n - 1) : QString();
    }
    for (int i = 0; i < w_Tipo.size(); ++i)
        w_Tipo.at(i)->caption = i + 1 == n ? QStringLiteral("X") : QString();
    w_Numero->caption = QStringLiteral("Nº ") + s.field(QStringLiteral("NUMERO")).asString();
    w_Convenio->caption = s.field(QStringLiteral("NOMECONVENIO")).asString().trimmed();

    // The request's own attendance decides the admission band and the bed.
    const QVariantMap cps = agenda::Linha(d, QStringLiteral("SELECT CODIGOCPS, CODIGOPLA FROM CPS1 WHERE CODIGOCPS = :C"),
                                          {{QStringLiteral("C"), s.field(QStringLiteral("CODIGOCPS")).value()}});
    const QString plano = cps.value(QStringLiteral("CODIGOPLA")).toString().trimmed();
    Sumario->enabled = !relatorio_;
    // The admission band is left out when the type is "3" or above and the attendance's plan code
    // is at most "2". Types "1" and "2" keep it whatever the plan. Both comparisons are of text,
    // and an attendance that is not found leaves an empty plan code, which counts as at most "2".
    BandaInternamento->enabled = !relatorio_ && !(tipo >= QLatin1String("3") && plano <= QLatin1String("2"));
    const int clinica = s.field(QStringLiteral("TIPOINTERNACAO")).asInteger();
    // A clinic of 3 marks index 2, "Obstetricia". Any value outside 1 to 4 falls back to index 0,
    // so one box is marked in every case.
    for (int i = 0; i < w_Tipo1.size(); ++i)
        w_Tipo1.at(i)->caption = (clinica >= 1 && clinica <= 4 ? clinica - 1 : 0) == i ? QStringLiteral("x") : QString();
    w_Diarias->caption = s.field(QStringLiteral("DIARIAS")).asString();
    // Any value other than "E", an empty one included, prints as urgent.
    w_SubTipo->caption = s.field(QStringLiteral("SUBTIPO")).asString().trimmed() == QLatin1String("E")
                             ? QStringLiteral("Eletivo")
                             : QStringLiteral("Urgência");
    // Cleared first because the lookup below is skipped for plan codes up to "2", and the bed of
    // the previous request would otherwise stay on the page.
    w_Leito->caption.clear();
    if (plano > QLatin1String("2")) {
        const QDate dia = s.field(QStringLiteral("A_DATA")).asDate();
        // A request without a time counts as made at the end of its day. The seconds are then
        // raised to 59, so 14:20:05 looks for the bed at 14:20:59 and a bed taken within that same
        // minute is still found.
        const QTime hora = s.field(QStringLiteral("A_HORA")).isNull()
                               ? QTime(23, 59, 59)
                               : s.field(QStringLiteral("A_HORA")).asDateTime().time();
        w_Leito->caption = Leito(cps.value(QStringLiteral("CODIGOCPS")).toInt(),
                                 QDateTime(dia, QTime(hora.hour(), hora.minute(), 59)));
    }

    w_Nome->caption = s.field(QStringLiteral("A_NOME")).asString().trimmed();
    w_Matricula->caption = s.field(QStringLiteral("MATRICULA")).asString().trimmed();
    w_Nasc->caption = guiasolicitacao::data(s.field(QStringLiteral("NASC")));
    w_Data->caption = guiasolicitacao::data(s.field(QStringLiteral("A_DATA")));
    w_DataSumario->caption = w_Data->caption;
    db::DataSet& empresa = *d.Empresas;
    w_Fax->caption = DaEmpresa("FAX");
    w_Local->caption = DaEmpresa("CIDADE");
    // The logo is emptied before the test, so a company without one does not print the logo loaded
    // for an earlier print.
    Logo->clear();
    if (empresa.active() && !empresa.isEmpty() && !empresa.field(QStringLiteral("LOGO")).isNull())
        Logo->loadFromData(empresa.field(QStringLiteral("LOGO")).value().toByteArray());

    // The requesting professional by the council number the request keeps.
    Solicitante(w_MedicoSol, w_Cremeb);
    const QString cid = s.field(QStringLiteral("A_CID")).asString().trimmed();
    w_Cid->caption = cid;
    // A request without a CID skips the lookup and leaves the description blank.
    w_Cid10->caption = cid.isEmpty() ? QString()
                                     : agenda::Valor(d, QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :C"),
                                                     {{QStringLiteral("C"), cid}})
                                           .toString()
                                           .trimmed();
    w_Historico->caption = guiasolicitacao::textoPuro(s.field(QStringLiteral("HISTORICO")));
    w_ProvaDiag->caption = guiasolicitacao::textoPuro(s.field(QStringLiteral("PROVADIAG")));

    // The requester's own scanned signature.
    Assinatura->clear();
    // The picture has just been cleared, so with the flag off, or no signature found, the space
    // stays empty instead of showing the previous requester's.
    if (w_Assinatura)
        Assinatura->image = AssinaturaSolicitante();
    w_Usuario->caption = d.Vendedor && d.Vendedor->active() && !d.Vendedor->isEmpty()
                             ? d.Vendedor->field(QStringLiteral("A_NOME")).asString().trimmed()
                             : QString();
    w_Hora->caption = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm dd/MM/yyyy"));
}

// Runs while the title band is being rendered, after QuickRepBeforePrint, so it has the last word
// on these six labels. With MudarEmpresa set it returns at once, which keeps the texts the caller
// wrote into them; without that test the current company would overwrite them.
void TGuiaAutoriza3::TituloBeforePrint()
{
    if (MudarEmpresa || !blocoSolicitante_)
        return;
    const auto campo = [this](const char* c) { return DaEmpresa(c); };
    QRLabel44->caption = campo("RAZAOSOCIAL");
    QRLabel45->caption = campo("ENDERECO");
    QRLabel46->caption = campo("CIDADE");
    QRLabel47->caption = campo("EMAIL");
    QRLabel48->caption = campo("TELEFONE");
    QRLabel49->caption = campo("CNPJ");
}

void TGuiaAutoriza3::LeItem()
{
    // The values are listed in the order of the members of Item, which is not the order of the
    // SELECT; a member added in the middle has to be added here at the same place. Copying the row
    // as text lets needData fetch items by index without moving the query.
    itens_ << Item{Solicitacao2->field(QStringLiteral("CODIGOAMB")).asString().trimmed(),
                   Solicitacao2->field(QStringLiteral("PROCEDIMENTO")).asString().trimmed(),
                   Solicitacao2->field(QStringLiteral("QUANTIDADE")).asString(),
                   Solicitacao2->field(QStringLiteral("SENHA")).asString().trimmed(),
                   Solicitacao2->field(QStringLiteral("PRESENHA")).asString().trimmed(),
                   Solicitacao2->field(QStringLiteral("AUTORIZADOR")).asString().trimmed()};
}

// The number must have been given through Solicita before this call. A request that is not found
// prints nothing and raises no message here.
void TGuiaAutoriza3::Imprime()
{
    if (Prepara())
        print();
}

bool TGuiaAutoriza3::ExportaPdf(const QString& arquivo)
{
    // False covers both a request that is not found, in which case no export is attempted, and an
    // export that reports failure.
    if (!Prepara())
        return false;
    return ExportaPDF(*this, arquivo);
}
