/*
 * Prints the exam request sheet of one attendance from a form laid out once, in the constructor,
 * and filled anew on every pass. ImprimeSolicitacaoExames puts the shared CPS1 on the attendance,
 * hands the choice to Selecao, prints or previews, and moves CPS1 back. At the start of a pass
 * QuickRepBeforePrint opens the items and fills the heading, ItensBeforePrint fills the item band
 * row by row, and restaura closes the items and puts the plan list back. The heading reads shared
 * data sets where they stand and the items follow Selecao's number, so both must mean the same
 * attendance.
 */
#include "printing/requests/xFicha_SOLEXAME1.h"

#include <QDateTime>

#include "printing/xImpressoInternacao.h"
#include "printing/requests/xFicha_SOLEXAME.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"
#include "printing/xParametrosLidos.h"

using namespace impresso_internacao;

namespace {

// The weakest of the delivery notices: it prints only when neither the ini file nor one of the
// cases in QuickRepBeforePrint puts another text in its place.
const char* const kAvisoPadrao =
    "Entrega de resultados somente de 2ª a 6ª das 08:00 às 17:00 horas e Sábado de 08:00 as 11:00";

}  // namespace

// The kept sheet is reused, so captions, enabled flags and the selection survive from one print to
// the next until they are set again.
TFicha_SOLEXAME1& TFicha_SOLEXAME1::Instancia()
{
    return Mantido<TFicha_SOLEXAME1>();
}

TFicha_SOLEXAME1::TFicha_SOLEXAME1()
{
    title = QStringLiteral("Solicitação de Exames");
    // An attendance without matching items still gets its heading and receipt.
    printIfEmpty = true;
    previewMinimizeButton = false;
    page.setPaper(report::Paper::A4);
    // The items are read in TransFatura, the transaction the lookups below use too. COALESCE keeps
    // the rows whose DHE is null: a bare comparison of NULL with 'M' is not true and would drop
    // them.
    CPS = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // Line 3 is the caller's condition: nothing, the kind, or one item.
    CPS->sql().setLines({QStringLiteral("SELECT CPS2.CODIGOAMB, CPS2.QUANTIDADE, CPS2.GRUPOSUS, SERVICOS.A_NOME, "
                                        "CPS2.A_MEDICOS, CPS2.A_FILME, SERVICOS.MATCOLETA, CPS2.TIPOPROC, SERVICOS.A_TIPO, "
                                        "SERVICOS.ORDEMSADT"),
                         QStringLiteral("FROM CPS(NULL, :CODIGOCPS) C JOIN CPS2 ON (CPS2.INDICE = C.INDICE) "
                                        "JOIN SERVICOS ON (SERVICOS.CODIGOSERV = C.CODIGOSERV)"),
                         QStringLiteral("WHERE COALESCE(C.DHE, '') <> 'M'"), QString(),
                         QStringLiteral("ORDER BY SERVICOS.ORDEMSADT DESC")});
    setDataSet(CPS);
    // Every pass reads the items anew; after it, the items close and the plan list goes
    // back where its user left it, also when the pass stopped on an error.
    beforePrint = [this](report::Report&, bool&) {
        try {
            QuickRepBeforePrint();
        } catch (...) {
            restaura();
            throw;
        }
    };
    afterPrint = [this](report::Report&) { restaura(); };
    // The content width counted in px units, the measure the label positions below are written in;
    // full-width and right-hand labels follow the paper through it.
    const qreal w = page.contentWidth() / report::px(1);

    Titulo = addBand(report::BandType::Title, report::px(150));
    Titulo->name = QStringLiteral("Titulo");
    w_Empresa = rotulo(Titulo, 0, 0, w, QString(), 11, true);
    w_Endereco = rotulo(Titulo, 0, 16, w, QString());
    rotulo(Titulo, 0, 34, w, title, 12, true)->alignment = Qt::AlignHCenter;
    LabelExames = rotulo(Titulo, w - 100, 34, 100, QStringLiteral("EXAMES"), 10, true);
    rotulo(Titulo, 0, 54, 60, QStringLiteral("Paciente:"));
    w_NomePac = rotulo(Titulo, 60, 54, 320, QString(), 9, true);
    rotulo(Titulo, 390, 54, 40, QStringLiteral("Idade:"));
    w_Idade = rotulo(Titulo, 430, 54, 80, QString());
    LabelMatricula = rotulo(Titulo, 0, 70, 70, QStringLiteral("Matricula:"));
    w_Matricula = rotulo(Titulo, 70, 70, 140, QString());
    rotulo(Titulo, 220, 70, 40, QStringLiteral("Plano:"));
    w_Plano = rotulo(Titulo, 260, 70, 200, QString());
    w_Endereco1 = rotulo(Titulo, 0, 86, w, QString());
    LabelProcedencia = rotulo(Titulo, 0, 102, 80, QStringLiteral("Procedencia:"));
    LabelNatExame = rotulo(Titulo, 200, 102, 80, QStringLiteral("Nat. Exame:"));
    LabelEntrega = rotulo(Titulo, 360, 102, 60, QStringLiteral("Entrega:"));
    w_DataEntrega = rotulo(Titulo, 420, 102, 100, QString());
    rotulo(Titulo, 0, 118, 80, QStringLiteral("Solicitante:"));
    w_MedicoSol = rotulo(Titulo, 80, 118, 220, QString());
    w_MedicoSolNome = rotulo(Titulo, 300, 118, w - 300, QString());
    w_Apelido = rotulo(Titulo, 0, 134, w, QString(), 7);

    Itens = addBand(report::BandType::Detail, report::px(16));
    Itens->name = QStringLiteral("Itens");
    w_ContServ = rotulo(Itens, 0, 0, 24, QString());
    w_CodigoAMB = rotulo(Itens, 26, 0, 80, QString());
    w_Nome = rotulo(Itens, 108, 0, 250, QString());
    w_TipoProc = rotulo(Itens, 360, 0, 110, QString());
    w_MatColeta = rotulo(Itens, 472, 0, w - 472, QString());
    // Nine small labels for the result fields, 40 apart and 38 wide: the last starts at 108 + 8 *
    // 40 = 428 and ends at 466, short of the material column at 472.
    for (int i = 0; i < 9; ++i)
        w_Var << rotulo(Itens, 108 + i * 40, 8, 38, QString(), 6);
    Itens->beforePrint = [this](report::Band&, bool&) { ItensBeforePrint(); };

    Fechamento = addBand(report::BandType::Summary, report::px(18));
    Fechamento->name = QStringLiteral("Fechamento");
    w_Fechamento = rotulo(Fechamento, 0, 0, w, QString());
    // The closing line is left out when a single item was chosen. It relies on what
    // ItensBeforePrint left behind: after three items it is numbered 4 and carries the third
    // item's code and professional; with no items it is numbered 1 and has neither.
    Fechamento->beforePrint = [this](report::Band&, bool& imprime) {
        imprime = !ExameSelecionado;
        QString linha = QString::number(contador_ + 1) + QStringLiteral("  ") + ultimoCodigo_ + QStringLiteral("  ") +
                        texto(*Dados->CPS1, "A_NOME");
        if (!NaoExibirProfnoProc && !ultimoMedico_.isEmpty())
            linha += QStringLiteral(", ") + ultimoMedico_;
        w_Fechamento->caption = linha;
    };

    Recibo = addBand(report::BandType::Summary, report::px(60));
    Recibo->name = QStringLiteral("Recibo");
    LabelEntrega2 = rotulo(Recibo, 0, 0, 60, QStringLiteral("Entrega"));
    QRLabel73 = rotulo(Recibo, 0, 14, w, QString::fromUtf8(kAvisoPadrao));
    QRLabel73->wordWrap = true;
    const QStringList bloco = {
        QStringLiteral("Autorizo, o Sr(a)"), QStringLiteral(", RG Nº"), QStringLiteral("receber os meus exames de "),
        QStringLiteral("apoio diagnóstico realizado neste Hospital."), QStringLiteral("_______/______/________"),
        QStringLiteral("Assinatura do Paciente"),
        QStringLiteral("O limite máximo para entrega dos exames é de 90 dias. Após este prazo, os exames não estarão mais "
                       "disponiveis no sistema"),
        QStringLiteral("É obrigatório a apresentação deste protocolo para a retirada dos exames. Caso seja necessário "
                       "enviar outra pessoa para receber os seus exames, solicitamos preencher a autorização abaixo. ")};
    // The authorization lines start hidden; QuickRepBeforePrint switches them on by parameter.
    // Starting at 30 and 12 apart, the eighth lies at 114, which is why the band needs its taller
    // height when they show.
    for (int i = 0; i < bloco.size(); ++i) {
        report::Label* l = rotulo(Recibo, 0, 30 + i * 12, w, bloco.at(i), 7);
        l->enabled = false;
        Autorizacao << l;
    }
    // The size is chosen as the band prints because the notice is only settled in
    // QuickRepBeforePrint, long after this layout is built.
    Recibo->beforePrint = [this](report::Band&, bool&) {
        QRLabel73->font.setPointSizeF(TamanhoTextoEntrega(QRLabel73->caption));
    };
}

// The item set was made with new in the constructor and is released here.
TFicha_SOLEXAME1::~TFicha_SOLEXAME1()
{
    delete CPS;
}

// Reads nothing yet; the choice takes effect at the next pass. A `codigo` other than 0 wins over
// `tipo` and also suppresses the closing line. A `tipo` of blanks only trims to empty and so means
// all kinds.
void TFicha_SOLEXAME1::Selecao(int codigocps, const QString& tipo, int codigo)
{
    codigocps_ = codigocps;
    tipo_ = tipo.trimmed();
    codigo_ = codigo;
    ExameSelecionado = codigo != 0;
}

// Unlike ImprimeSolicitacaoExames, this does not move CPS1: the caller must have it on the
// attendance and must have called Selecao before.
void TFicha_SOLEXAME1::Prepara()
{
    render();
}

void TFicha_SOLEXAME1::QuickRepBeforePrint()
{
    db::DataSet& cab = *Dados->CPS1;
    db::DataSet& pac = *Dados->Paciente;
    db::DataSet& emp = *Dados->Empresas;
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    db::DataSet& conv = *Dados->Convenio;
    // Convenio is shared with the rest of the program and is about to be moved, so its current key
    // is remembered for restaura. A null value, from a closed or empty set, means there is no
    // place to return to.
    planoAntes_ = conv.active() && !conv.isEmpty() ? conv.field(QStringLiteral("CONVENIO")).value() : QVariant();
    if (!conv.active())
        conv.open();
    conv.locate(QStringLiteral("CONVENIO"), cab.field(QStringLiteral("CONVENIO")).value());
    // Without this reset a second pass, such as the output after a counting pass, would go on
    // numbering where the first one stopped.
    Linha = 0;
    contador_ = 0;
    ultimoCodigo_.clear();
    ultimoMedico_.clear();
    TiposImpressos.clear();

    // The items: the attendance, and the kind or the one item the caller chose, all bound.
    CPS->close();
    // Lines count from zero: SELECT is 0, FROM 1, WHERE 2, this condition 3 and ORDER BY 4. The
    // tests for the parameters below repeat the same order of choice, so that a parameter is set
    // only when the text names it.
    CPS->sql().setLine(3, codigo_ != 0       ? QStringLiteral("AND C.INDICE = :INDICE")
                          : !tipo_.isEmpty() ? QStringLiteral("AND SERVICOS.A_TIPO = :TIPO")
                                             : QString());
    CPS->param(QStringLiteral("CODIGOCPS")).setValue(codigocps_);
    if (codigo_ != 0)
        CPS->param(QStringLiteral("INDICE")).setValue(codigo_);
    else if (!tipo_.isEmpty())
        CPS->param(QStringLiteral("TIPO")).setValue(tipo_);
    CPS->open();

    // The notice is settled in steps, later ones winning: the default, the text for company kind
    // "3", then the one for RodapeAutorizacao. A text in the ini file keeps those two from
    // applying, but RelSolExamesSemHora replaces even that.
    QString aviso = QString::fromUtf8(kAvisoPadrao);
    const QString avisoIni = IniConfig ? IniConfig->readString(QStringLiteral("impressos"), QStringLiteral("EntregaExameHorario"))
                                       : QString();
    if (!avisoIni.isEmpty())
        aviso = avisoIni;
    w_Empresa->caption = texto(emp, "RAZAOSOCIAL");
    w_Endereco->caption = (texto(emp, "ENDERECO") + QStringLiteral(", ") + texto(emp, "BAIRRO") + QStringLiteral(", ") +
                           texto(emp, "CIDADE") + QStringLiteral("/") + texto(emp, "UF"))
                              .trimmed();
    w_Endereco1->caption = texto(pac, "ENDERECO") + QStringLiteral(", ") + texto(pac, "NUMERO") + QStringLiteral(", ") +
                           texto(pac, "BAIRRO") + QStringLiteral(", ") + texto(pac, "CIDADE") + QStringLiteral("/") +
                           texto(pac, "UF");

    // The requester with its council.
    const bool tipo3 = texto(emp, "TIPOEMPRESA") == QLatin1String("3");
    const QString conselho = ConselhoSolicitanteExame(texto(cab, "SOLTIPO"));
    // The slashes stay when a part is empty: no SOLCNPJ, number 123 and SOLTIPO "01" give
    // "/123/01-CRM/BA".
    w_MedicoSol->caption = tipo3 ? QString()
                                 : texto(cab, "SOLCNPJ").trimmed() + QStringLiteral("/") + texto(cab, "SOLCREMEB").trimmed() +
                                       QStringLiteral("/") + conselho;
    // The council number alone is not the key; the state goes with it. FIRST 1 holds the answer to
    // one row should the pair occur more than once.
    w_MedicoSolNome->caption =
        db::scalar(banco, QStringLiteral("SELECT FIRST 1 NOME FROM MEDICOSOLICITANTE WHERE CRM = :CRM AND UF = :UF"),
                   {{QStringLiteral("CRM"), texto(cab, "SOLCREMEB").trimmed()},
                    {QStringLiteral("UF"), texto(cab, "UFCREMEBSOL").trimmed()}},
                   tr)
            .toString();

    // The company kind "3": the record number in place of the member number, no requester block.
    LabelMatricula->caption = tipo3 ? QStringLiteral("Prontuário:") : QStringLiteral("Matricula:");
    w_Matricula->caption = tipo3 ? texto(cab, "CODIGOPAC") : texto(pac, "MATRICULA");
    LabelExames->caption = tipo3 ? QStringLiteral("Atendimento") : QStringLiteral("EXAMES");
    // Set in both directions, since a label hidden for one print would otherwise stay hidden in
    // the kept sheet.
    for (report::Label* l : {LabelProcedencia, LabelEntrega, LabelEntrega2, LabelNatExame, w_MedicoSol, w_MedicoSolNome})
        l->enabled = !tipo3;
    if (tipo3 && avisoIni.isEmpty())
        aviso = QStringLiteral("Entrega de resultados somente de 2ª a 6ª das 13:00 às 17:00 horas. Resultado: 5 dias uteis "
                               "após a realização");
    const bool rodape = ParametroSim("RodapeAutorizacao");
    for (report::Label* l : Autorizacao)
        l->enabled = rodape;
    // 130 holds the authorization lines down to the one at 114; 60 is enough for the notice alone.
    Recibo->height = report::px(rodape ? 130 : 60);
    if (rodape && avisoIni.isEmpty())
        aviso = QStringLiteral("Resultado dia ___/___/___ de 2ª a 6ª das 09:00 às 16:00");
    // Cleared first because the date is filled only under the parameter below; a date from an
    // earlier print would otherwise remain.
    w_DataEntrega->caption.clear();
    if (ParametroSim("RelSolExamesSemHora")) {
        w_DataEntrega->caption = data(cab, "DATAENTREGA");
        aviso = QStringLiteral("Entrega de resultados Segunda à Sexta-feira das 08:00 às 12:00h e das 13:00 às 18:00h");
    }
    QRLabel73->caption = aviso;

    const QDate nascimento = pac.active() && !pac.field(QStringLiteral("NASC")).isNull()
                                 ? pac.field(QStringLiteral("NASC")).asDateTime().date()
                                 : QDate();
    // The age is taken at the attendance's A_DATAFAT, not today, so a later reprint shows the same
    // age.
    w_Idade->caption = IdadeAbreviada(cab.field(QStringLiteral("A_DATAFAT")).asDateTime().date(), nascimento);
    // Read again on each pass, so a value set on this public field beforehand does not last. The
    // item names and the closing line both obey it.
    NaoExibirProfnoProc = ParametroSim("NaoExibirProfFichaSolExame");

    w_Plano->caption = cab.field(QStringLiteral("PLANO")).isNull()
                           ? QString()
                           : db::scalar(banco, QStringLiteral("SELECT DESCRICAO FROM CONVPLANO WHERE CODIGO = :CODIGO"),
                                        {{QStringLiteral("CODIGO"), cab.field(QStringLiteral("PLANO")).value()}}, tr)
                                 .toString();
    const QString apelido = texto(*Dados->Vendedor, "APELIDO").trimmed();
    w_Apelido->caption = apelido.isEmpty() ? texto(*Dados->Vendedor, "A_NOME") : apelido;
    w_NomePac->caption = texto(cab, "CODIGOPAC") + QStringLiteral("-") + texto(cab, "A_NOME");
}

// Runs after a normal pass and also when the heading failed. Clearing the remembered key at the
// end makes a second call harmless to the list's position: it then finds nothing to go back to.
void TFicha_SOLEXAME1::restaura()
{
    CPS->close();
    if (!planoAntes_.isNull() && Dados->Convenio->active())
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), planoAntes_);
    planoAntes_ = QVariant();
}

// Fills the item band for the row CPS stands on. The labels are reused from row to row, so each
// one must be set even when its value is empty.
void TFicha_SOLEXAME1::ItensBeforePrint()
{
    db::DataSet& i = *CPS;
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // Grows by the item band's height in px: three items give 48.
    Linha += 16;
    ++contador_;
    w_ContServ->caption = QString::number(contador_);
    const QString codigo = texto(i, "CODIGOAMB");
    // The printed code has the group in front: group "02" and code "123" print "02123". The result
    // fields and the laboratory call below take the bare code instead.
    ultimoCodigo_ = texto(i, "GRUPOSUS") + codigo;
    w_CodigoAMB->caption = ultimoCodigo_;
    // An item without a professional empties this, so the name from the row before is carried
    // neither into this item nor into the closing line.
    ultimoMedico_ = i.field(QStringLiteral("A_MEDICOS")).isNull()
                        ? QString()
                        : db::scalar(banco, QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                                     {{QStringLiteral("A_MEDICOS"), i.field(QStringLiteral("A_MEDICOS")).value()}}, tr)
                              .toString();
    QString nome = texto(i, "A_NOME");
    if (!NaoExibirProfnoProc && !ultimoMedico_.isEmpty())
        nome += QStringLiteral(", ") + ultimoMedico_;
    w_Nome->caption = nome;
    const QStringList campos = ParametroSim("imprimiVarnaSolExa") ? CamposResultadoExame(codigo) : QStringList();
    // Titles fill the labels from the left and the rest are blanked: five titles leave four empty
    // labels. Titles past the ninth are not shown.
    for (int k = 0; k < w_Var.size(); ++k) {
        w_Var.at(k)->enabled = ParametroSim("imprimiVarnaSolExa");
        w_Var.at(k)->caption = k < campos.size() ? campos.at(k) : QString();
    }
    w_TipoProc->caption = TipoExameSolicitacao(texto(i, "A_TIPO"), texto(i, "TIPOPROC"));
    w_MatColeta->caption = i.field(QStringLiteral("MATCOLETA")).isNull()
                               ? QString()
                               : db::scalar(banco, QStringLiteral("SELECT NOME FROM MATCOLETA WHERE INDICE = :INDICE"),
                                            {{QStringLiteral("INDICE"), i.field(QStringLiteral("MATCOLETA")).value()}}, tr)
                                     .toString();
    // The second half is the name as printed, with the professional when shown. The list is
    // emptied at the start of a pass, so it describes the latest pass only.
    TiposImpressos << w_TipoProc->caption + QStringLiteral("|") + w_Nome->caption;
    // The laboratory benches learn of the exam; the rows are not read.
    if (!counting() && ParametroSim("AtualizaProcLaboratorio") && tipo_ == QLatin1String("E")) {
        db::Statement mnm(banco, tr);
        mnm.setSql(QStringLiteral("SELECT * FROM CONSULTA_MNM(:CONSULTA, :TIPOPROC, :CODIGOAMB, :TRATAMENTO)"));
        mnm.param(QStringLiteral("CONSULTA")).setValue(codigocps_);
        mnm.param(QStringLiteral("TIPOPROC")).setValue(QStringLiteral("E"));
        mnm.param(QStringLiteral("CODIGOAMB")).setValue(codigo);
        mnm.param(QStringLiteral("TRATAMENTO")).setValue(0);
        mnm.execute();
        mnm.close();
        tr->commitWork();
    }
}

// The heading is read from CPS1, hence the move before printing. The position is put back on both
// the normal and the failing path.
void ImprimeSolicitacaoExames(int codigocps, const QString& tipo, int codigo, bool direto)
{
    db::DataSet& cab = *Dados->CPS1;
    const QVariant antes = cab.active() && !cab.isEmpty() ? cab.field(QStringLiteral("CODIGOCPS")).value() : QVariant();
    // With CPS1 closed or empty the old key is null and counts as 0, so a real attendance number
    // still causes the move.
    const bool move = antes.toInt() != codigocps;
    if (move)
        Dados->PosicionaNaChave(cab, codigocps);
    // Does nothing when CPS1 already stood on the attendance or had no record to return to.
    const auto volta = [&] {
        if (move && !antes.isNull())
            Dados->PosicionaNaChave(cab, antes);
    };
    try {
        // Fetching the sheet is inside the try as well, because its first use builds the form, and
        // a failure there must also put CPS1 back.
        TFicha_SOLEXAME1& f = TFicha_SOLEXAME1::Instancia();
        f.Selecao(codigocps, tipo, codigo);
        if (direto)
            f.print();
        else
            f.preview();
    } catch (...) {
        volta();
        throw;
    }
    volta();
}
