/*
 * Prints one product request, with its product lines, its kit lines and, if configured, the
 * contents of the kits. The constructor lays out the bands once. Prepara must then run before each
 * print: it reads the header first, since the item query needs its stock room and cost centre,
 * then gathers products and kits into one in-memory list. While printing, the cursor moves an
 * index over that list, and the group and detail bands read the line at that index. Request data
 * comes from the stock database; users, attendance and kit contents come from the main one.
 */
#include "support/pharmacy/xPV1.h"

#include <QLocale>

#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/RowCursor.h"
#include "platform/report/Units.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

QString S(const char* texto)
{
    // Decodes the literal as UTF-8, so accented captions keep their letters whatever the system's
    // code page.
    return QString::fromUtf8(texto);
}

const QColor kAzulClaro(0xB7, 0xDA, 0xFF);   // 16767927 in the system's BGR form

// Whole quantities print without decimals and others with three, in Brazilian notation: 2 gives
// "2" and 2.5 gives "2,500". TRelPV has a label with this same name, so its methods must call this
// function through the namespace.
QString Quantidade(double q)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(q, 'f', q == static_cast<qint64>(q) ? 0 : 3);
}

}  // namespace WS_UNIDADE
}  // namespace

// The in-memory lines, walked by the detail band.
class TRelPV::Cursor : public report::RowCursor {
public:
    // The cursor holds no position of its own: it moves the report's atual_, which the group key
    // and PreencheLinha read too. Anything else that changes atual_ during a print would therefore
    // shift the printed line.
    explicit Cursor(TRelPV& r) : r_(r) {}
    void first() override { r_.atual_ = 0; }
    void next() override { ++r_.atual_; }
    void prior() override { --r_.atual_; }
    // Also true at once for an empty list, where atual_ and the size are both 0.
    bool eof() const override { return r_.atual_ >= r_.linhas_.size(); }
    bool isEmpty() const override { return r_.linhas_.isEmpty(); }

private:
    TRelPV& r_;
};

QString TextoSaldoPV(double saldo)
{
    QString t = QString::number(std::round(saldo * 1000.0) / 1000.0, 'f', 3);
    // Zeros are cut only while a dot remains. "10.000" loses its zeros, then the dot, and stops at
    // "10"; without the dot test it would go on to "1".
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    // A small negative balance, such as -0.0004, rounds to zero and must not show a minus sign.
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

// The request's header as LeCabecalho read it. LeItens takes the stock room and the cost centre
// from here, and the print events take achado and the observation.
struct TRelPV::Cabecalho {
    bool achado = false;
    // Zero stands for "none": a codigoint of 0 hides the patient's lines, and a tratamento of 0
    // skips the treatment lookup.
    int ccusto = 0, estoque = 0, codigoint = 0, tratamento = 0, requerente = 0;
    QString nomeCCusto, nomeEstoque, observacao;
    QDate data;
    QTime hora;
};

// Only fixed captions and the company's heading are filled here; the labels kept as members get
// their text from Prepara or from the print events. Those events capture this, so they work on the
// object's state at print time, not on the state at construction.
TRelPV::TRelPV() : cab_(std::make_unique<Cabecalho>())
{
    namespace x = WS_UNIDADE;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::Letter);
    page.margins = {8, 8, 8, 10};
    printIfEmpty = false;
    previewMinimizeButton = false;
    setRows(std::make_unique<Cursor>(*this));

    const qreal largura = page.contentWidth();
    auto* topo = addBand(report::BandType::PageHeader, 40);
    auto* logo = topo->add<report::Picture>(QRectF(0, 0, 28, 22));
    const impresso::RotulosEmpresa empresa = impresso::criaRotulosEmpresa(*topo, QRectF(30, 0, largura - 80, 26), 11);
    // The layout can be built without the data module, leaving the company's heading blank.
    // Prepara has no such test and needs Dados with its connections.
    if (Dados)
        impresso::preencheEmpresaELogo(*Dados, empresa, logo);
    impresso::rotuloArial(*topo, QRectF(largura - 48, 0, 8, 6), x::S("Nº"), 11, 1);
    LabelNumero = impresso::rotuloArial(*topo, QRectF(largura - 40, 0, 40, 6), QString(), 12, 1);
    LabelNumero->name = QStringLiteral("LabelNumero");
    CodigoBarras = topo->add<report::Barcode>(QRectF(largura - 48, 8, 48, 14), report::Symbology::Code128);
    QRLabelTitulo = impresso::rotuloArial(*topo, QRectF(0, 30, 100, 6), x::S("Solicitação de Produtos"), 12, 1);
    LabelEstoque = impresso::rotuloArial(*topo, QRectF(100, 30, largura - 100, 6), QString(), 10, 1);

    auto* det = addBand(report::BandType::Title, 11);
    auto* barra = impresso::rotuloArial(*det, QRectF(0, 0, largura, 5), QStringLiteral("Dados Principais do Pedido"), 9, 1);
    barra->background = QColor(Qt::lightGray);
    LabelCCusto = impresso::campoRotulado(*det, 0, 6, 32, 100, QStringLiteral("Centro de Custo..:"));
    LabelData = impresso::campoRotulado(*det, 135, 6, 12, 45, QStringLiteral("Data:"));
    // The patient's lines print only for a request of an attendance.
    auto* atendimento = det->addChild(26);
    LabelAtendimento = impresso::campoRotulado(*atendimento, 0, 0, 32, 150, QStringLiteral("Atendimento........:"));
    LabelResponsavel = impresso::campoRotulado(*atendimento, 0, 5, 32, 90, x::S("Redoda Responsável.:"));
    LabelConvenio = impresso::campoRotulado(*atendimento, 125, 5, 18, 55, x::S("Convênio:"));
    LabelAdmissao = impresso::campoRotulado(*atendimento, 0, 10, 32, 60, x::S("Data de Admissão...:"));
    LabelPrincipal = impresso::campoRotulado(*atendimento, 125, 10, 25, 40, QStringLiteral("Cod. Principal:"));
    LabelTratamento = impresso::campoRotulado(*atendimento, 0, 15, 32, 150, QStringLiteral("Tratamento.........:"));
    LabelLeito = impresso::campoRotulado(*atendimento, 0, 20, 32, 150, QStringLiteral("Ala/Leito..........:"));
    LabelLeito->name = QStringLiteral("LabelLeito");
    // comAtendimento_ is read when the band prints, so the same layout serves requests with and
    // without a patient.
    atendimento->beforePrint = [this](report::Band&, bool& imprime) { imprime = comAtendimento_; };
    auto* titulos = det->addChild(6);
    impresso::rotuloArial(*titulos, QRectF(0, 1, 10, 4), x::S("Nº"), 8, 1);
    impresso::rotuloArial(*titulos, QRectF(10, 1, 16, 4), QStringLiteral("Codigo"), 8, 1);
    impresso::rotuloArial(*titulos, QRectF(26, 1, 100, 4), x::S("Descrição"), 8, 1);
    LabelColunas = impresso::rotuloArial(*titulos, QRectF(126, 1, largura - 126, 4), QString(), 8, 1);

    // The group breaks when the kit flag changes. Prepara adds all products before the kits, so
    // there are at most two groups; mixing the two kinds in linhas_ would repeat the headings. The
    // bounds test covers an empty list and a cursor already past the last line.
    auto* grupo = addGroup(6, [this] { return QVariant(!linhas_.isEmpty() && atual_ < linhas_.size() && linhas_[atual_].kit); });
    auto* nomeGrupo = impresso::rotuloArial(*grupo, QRectF(0, 1, 80, 4), QString(), 9, 1);
    grupo->beforePrint = [this, nomeGrupo](report::Band&, bool&) {
        const bool kit = atual_ < linhas_.size() && linhas_[atual_].kit;
        nomeGrupo->caption = kit ? QStringLiteral("Kits de Produtos") : QStringLiteral("Produtos Individuais");
    };

    auto* linha = addBand(report::BandType::Detail, 5);
    Seq = impresso::rotuloArial(*linha, QRectF(0, 0.5, 10, 4), QString(), 8);
    Codigo = impresso::rotuloArial(*linha, QRectF(10, 0.5, 16, 4), QString(), 8);
    Descricao = impresso::rotuloArial(*linha, QRectF(26, 0.5, 100, 4), QString(), 8);
    Unidade = impresso::rotuloArial(*linha, QRectF(126, 0.5, 22, 4), QString(), 8);
    SaldoOrigem = impresso::rotuloArial(*linha, QRectF(148, 0.5, 16, 4), QString(), 8);
    Saldo = impresso::rotuloArial(*linha, QRectF(164, 0.5, 16, 4), QString(), 8);
    Quantidade = impresso::rotuloArial(*linha, QRectF(180, 0.5, largura - 180, 4), QString(), 8);
    for (report::Label* l : {SaldoOrigem, Saldo, Quantidade})
        l->alignment = Qt::AlignRight;
    // Runs for the line at atual_, just before it prints. The line is numbered and coloured first
    // because PreencheLinha writes the number.
    linha->beforePrint = [this, linha](report::Band&, bool& imprime) {
        const Linha& l = linhas_[atual_];
        if (l.quantidade == 0) {
            imprime = false;
            return;
        }
        ++numeroLinha_;
        // Colours follow the printed number, not the position in linhas_, so the stripes still
        // alternate after a skipped line. Odd numbers are white.
        linha->color = numeroLinha_ % 2 == 1 ? QColor(Qt::white) : x::kAzulClaro;
        PreencheLinha();
    };

    auto* resumo = addBand(report::BandType::Summary, 8);
    auto* rotuloObs = impresso::rotuloArial(*resumo, QRectF(0, 1, 25, 4), x::S("Observação:"), 8, 1);
    MemoObservacao = resumo->add<report::Memo>(QRectF(25, 1, largura - 25, 4));
    MemoObservacao->autoStretch = true;
    MemoItensKit = resumo->add<report::Memo>(QRectF(0, 6, largura, 1));
    // The kit contents are columns padded with spaces. They line up only in a fixed-pitch font and
    // with wrapping off.
    MemoItensKit->font = report::font(QStringLiteral("Courier New"), 7);
    MemoItensKit->autoStretch = true;
    MemoItensKit->wordWrap = false;
    rotuloObs->beforePrint = [this](report::Control&, bool& imprime) {
        imprime = !cab_->observacao.trimmed().isEmpty();
    };
    // The memo takes a copy of the label's condition, so the two show or hide together. The copy
    // must come after the label's handler is set, or it would be empty.
    MemoObservacao->beforePrint = rotuloObs->beforePrint;
    // The lines stay empty unless MostrarItensKitnaSolict is "S" and the request has kits.
    MemoItensKit->beforePrint = [this](report::Control&, bool& imprime) { imprime = !MemoItensKit->lines.isEmpty(); };

    auto* assinaturas = resumo->addChild(26);
    impresso::rotuloArial(*assinaturas, QRectF(0, 8, 40, 4), QStringLiteral("Data ____/____/______"), 8);
    impresso::rotuloArial(*assinaturas, QRectF(50, 4, 60, 4), QStringLiteral("______________________________"), 8);
    impresso::rotuloArial(*assinaturas, QRectF(50, 9, 60, 4), QStringLiteral("Solicitante"), 8);
    impresso::rotuloArial(*assinaturas, QRectF(120, 4, 70, 4), QStringLiteral("______________________________"), 8);
    impresso::rotuloArial(*assinaturas, QRectF(120, 9, 70, 4), QStringLiteral("Almoxarifado/Farmácia"), 8);
    LabelUsuario = impresso::campoRotulado(*assinaturas, 0, 16, 15, 100, QStringLiteral("Usuário:"));
    LabelUsuario->name = QStringLiteral("LabelUsuario");

    auto* rodape = addBand(report::BandType::PageFooter, 6);
    const qreal xr = impresso::rodapeDataHoraPagina(*rodape, 0, 32);
    LabelLogado = impresso::rotuloArial(*rodape, QRectF(xr, 1, 60, 4), QString(), 7);
    // The footer names the document as its title does, not by its layout's internal name.
    auto* id = impresso::rotuloArial(*rodape, QRectF(largura - 40, 1, 40, 4), QStringLiteral("Solicitação de Produtos"), 7);
    id->alignment = Qt::AlignRight;

    // Stops the print when the last Prepara found no request. The counter restarts here and not in
    // Prepara, so a second run over the same data, such as printing after a preview, begins at 1
    // again. It does not restart between groups: after three products the first kit is number 4.
    beforePrint = [this](report::Report&, bool& imprime) {
        imprime = cab_->achado;
        numeroLinha_ = 0;
        // This is the name in the current row of Dados->Vendedor, read at print time; the
        // requester stored in the request goes to LabelUsuario instead.
        LabelLogado->caption = Dados && Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()
                                   ? Dados->Vendedor->field(QStringLiteral("A_NOME")).asString()
                                   : QString();
    };
}

TRelPV::~TRelPV() = default;

// Loads request `numero` and replaces what an earlier call left. Returns false when the request
// does not exist, with linhas_ empty and the print blocked by achado. `condensado` merges repeated
// products and kits, while `ordem` sorts the products only.
bool TRelPV::Prepara(qint64 numero, bool condensado, Ordem ordem)
{
    NaoExibirSaldoSolicitacao = ParametroAparado("NaoExibirSaldoSolicitacao");
    // The heading must follow the same parameter value as PreencheLinha, which blanks both
    // balances for "S"; otherwise titles would stand over empty columns.
    LabelColunas->caption = NaoExibirSaldoSolicitacao == QLatin1String("S")
                                ? QStringLiteral("Unidade           Solic.")
                                : QStringLiteral("Unidade   Sd Orig Saldo Solic.");
    linhas_.clear();
    atual_ = 0;
    LeCabecalho(numero);
    if (!cab_->achado)
        return false;
    // Products go before kits because the group band relies on that order, and after the header
    // because the balances depend on its stock room and cost centre.
    LeItens(numero, condensado, ordem);
    LeKits(numero, condensado);
    // Cleared whatever the parameter says, so a reused report does not print the kits of the
    // previous request.
    MemoItensKit->lines.clear();
    if (ParametroAparado("MostrarItensKitnaSolict") == QLatin1String("S")) {
        const QString bloco = MontaConteudoKits(numero);
        if (!bloco.isEmpty())
            MemoItensKit->lines = bloco.split(QLatin1Char('\n'));
    }
    return true;
}

// Fills cab_ and the heading's labels. The stock database gives the request, its cost centre and
// its stock room; the main database gives the requester and, for a request with an attendance, the
// patient's data.
void TRelPV::LeCabecalho(qint64 numero)
{
    Cabecalho& c = *cab_;
    // Resets achado and all values, so a request that is not found leaves nothing of the former
    // one in cab_.
    c = {};
    db::Database& estoque = *Dados->conexoes().Almoxa;
    db::Transaction* trans = Dados->conexoes().TransAlmoxa;
    db::Statement q(estoque, trans);
    // The outer joins keep a request whose cost centre or stock room has no matching row; only its
    // name is then blank.
    q.setSql(QStringLiteral("SELECT PV1.CCUSTO, PV1.DATA, PV1.HORA, PV1.A_CODIGO1, PV1.OBSERVACAO, PV1.CODIGOINT, "
                            "PV1.TRATAMENTO, PV1.ESTOQUE, C.A_NOME AS NOMECCUSTO, E.A_NOME AS NOMEESTOQUE FROM PV1 "
                            "LEFT JOIN CCUSTO C ON (C.CCUSTO = PV1.CCUSTO) "
                            "LEFT JOIN ESTOQUE E ON (E.ESTOQUE = PV1.ESTOQUE) WHERE PV1.NUMERO = :NUMERO"));
    q.param(QStringLiteral("NUMERO")).setAsLargeInt(numero);
    q.execute();
    if (!q.next())
        return;
    c.achado = true;
    c.ccusto = q.value(QStringLiteral("CCUSTO")).toInt();
    c.data = q.value(QStringLiteral("DATA")).toDate();
    c.hora = q.value(QStringLiteral("HORA")).toTime();
    c.requerente = q.value(QStringLiteral("A_CODIGO1")).toInt();
    c.observacao = q.value(QStringLiteral("OBSERVACAO")).toString();
    c.codigoint = q.value(QStringLiteral("CODIGOINT")).toInt();
    c.tratamento = q.value(QStringLiteral("TRATAMENTO")).toInt();
    c.estoque = q.value(QStringLiteral("ESTOQUE")).toInt();
    c.nomeCCusto = q.value(QStringLiteral("NOMECCUSTO")).toString().trimmed();
    c.nomeEstoque = q.value(QStringLiteral("NOMEESTOQUE")).toString().trimmed();
    q.close();

    LabelNumero->caption = QString::number(numero);
    CodigoBarras->text = QString::number(numero);
    LabelEstoque->caption = QStringLiteral("Estoque: %1 - %2").arg(c.estoque).arg(c.nomeEstoque);
    LabelCCusto->caption = QStringLiteral("%1 - %2").arg(c.ccusto).arg(c.nomeCCusto);
    LabelData->caption = c.data.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                         c.hora.toString(QStringLiteral("HH:mm"));
    // A blank observation gives no lines, by the same trimmed test that hides its label and memo.
    MemoObservacao->lines = c.observacao.trimmed().isEmpty() ? QStringList() : c.observacao.split(QLatin1Char('\n'));

    // The requester's name straight from the users table: the shared users list never moves.
    db::Database& principal = *Dados->conexoes().Fatura;
    db::Transaction* transPrincipal = Dados->conexoes().TransFatura;
    LabelUsuario->caption =
        db::scalar(principal, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                   {{QStringLiteral("C"), c.requerente}}, transPrincipal)
            .toString();

    comAtendimento_ = c.codigoint != 0;
    // Emptied before the early return and before the attendance is read, so one patient's data
    // cannot remain on another request.
    for (report::Label* l : {LabelAtendimento, LabelResponsavel, LabelConvenio, LabelAdmissao, LabelPrincipal,
                             LabelTratamento, LabelLeito})
        l->caption.clear();
    if (!comAtendimento_)
        return;
    db::Statement a(principal, transPrincipal);
    a.setSql(QStringLiteral("SELECT C.A_DATAFAT, C.A_HORA, C.PRINCIPAL, P.A_NOME AS PACIENTE, "
                            "V.A_NOME AS NOMECONVENIO, M.A_NOME AS NOMEMEDICO FROM CPS1 C "
                            "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                            "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO) "
                            "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = C.MEDRESP) WHERE C.CODIGOCPS = :CPS"));
    a.param(QStringLiteral("CPS")).setAsInteger(c.codigoint);
    a.execute();
    QString paciente;
    if (a.next()) {
        paciente = a.value(QStringLiteral("PACIENTE")).toString().trimmed();
        LabelResponsavel->caption = a.value(QStringLiteral("NOMEMEDICO")).toString().trimmed();
        LabelConvenio->caption = a.value(QStringLiteral("NOMECONVENIO")).toString().trimmed();
        LabelAdmissao->caption = a.value(QStringLiteral("A_DATAFAT")).toDate().toString(QStringLiteral("dd/MM/yyyy")) +
                                 QStringLiteral(" às: ") +
                                 a.value(QStringLiteral("A_HORA")).toTime().toString(QStringLiteral("HH:mm"));
        LabelPrincipal->caption = a.value(QStringLiteral("PRINCIPAL")).toString();
        a.close();
    }
    // The attendance number comes from the request itself, so it prints even when CPS1 has no such
    // row; only the " - " and the name are dropped.
    LabelAtendimento->caption = QString::number(c.codigoint) + (paciente.isEmpty() ? QString() : QStringLiteral(" - ") + paciente);
    // The name is sought through INTER2, so it is found only for a treatment recorded on this same
    // attendance.
    if (c.tratamento != 0)
        LabelTratamento->caption =
            db::scalar(principal,
                       QStringLiteral("SELECT FIRST 1 T.NOME FROM INTER2 I INNER JOIN TRATAMENTO T ON "
                                      "(T.TRATAMENTO = I.TRATAMENTO) WHERE I.CODIGOINT = :CPS AND I.TRATAMENTO = :T"),
                       {{QStringLiteral("CPS"), c.codigoint}, {QStringLiteral("T"), c.tratamento}}, transPrincipal)
                .toString()
                .trimmed();
    // The bed shown is that of the request's moment, not of the print's. Without a valid hour the
    // last second of the date is used, 23:59:59.
    const QDateTime momento(c.data, c.hora.isValid() ? c.hora : QTime(23, 59, 59));
    LabelLeito->caption = LeitoNoMomento(principal, transPrincipal, c.codigoint, momento).texto();
}

// Appends the product lines with the balance in the supplying stock room and in the requester's
// own. The inner joins leave out an item whose product or unit of measure has no row.
void TRelPV::LeItens(qint64 numero, bool condensado, Ordem ordem)
{
    const Cabecalho& c = *cab_;
    db::Database& estoque = *Dados->conexoes().Almoxa;
    db::Transaction* trans = Dados->conexoes().TransAlmoxa;
    // The origin balance is that of the stock room kept by the requesting cost centre.
    const QVariant origem = db::scalar(estoque, QStringLiteral("SELECT FIRST 1 ESTOQUE FROM ESTOQUE WHERE CCUSTO = :C"),
                                       {{QStringLiteral("C"), c.ccusto}}, trans);
    // Indexed by the value of Ordem, so the entries must stay in the enum's order. ENTRADA is the
    // alias selected below, which works for both the plain and the condensed query.
    static const char* const ordens[] = {"MEDIDAS.NOME, P.A_NOME", "P.A_NOME", "PV2.CODIGO", "ENTRADA"};
    // Condensed, a product entered as 2 and later as 3 prints once with 5. Its place in entry
    // order is that of the first entry, by the smallest SEQUENCIA.
    const QString quantidade = condensado ? QStringLiteral("SUM(PV2.QUANTIDADE)") : QStringLiteral("PV2.QUANTIDADE");
    const QString entrada = condensado ? QStringLiteral("MIN(PV2.SEQUENCIA)") : QStringLiteral("PV2.SEQUENCIA");
    QString sql = QStringLiteral("SELECT PV2.CODIGO, P.A_NOME, P.CODPUBLICO, MEDIDAS.NOME AS UNIDADE, %1 AS QUANTIDADE, "
                                 "%2 AS ENTRADA, (SELECT FIRST 1 S.SALDO FROM PRODSTOK S WHERE S.PRODUTO = PV2.CODIGO "
                                 "AND S.STOK = :ESTOQUE) AS SALDO, (SELECT FIRST 1 S.SALDO FROM PRODSTOK S WHERE "
                                 "S.PRODUTO = PV2.CODIGO AND S.STOK = :ORIGEM) AS SALDOORIGEM, (SELECT COUNT(*) FROM "
                                 "PRODSTOK S WHERE S.PRODUTO = PV2.CODIGO AND S.STOK = :ORIGEM) AS TEMORIGEM "
                                 "FROM PV2 INNER JOIN PRODUTOS P ON (P.NUMERO = PV2.CODIGO) "
                                 "INNER JOIN MEDIDAS ON (MEDIDAS.UNIDADE = P.COD_EMBALAGEM) WHERE PV2.NUMERO = :NUMERO ")
                      .arg(quantidade, entrada);
    if (condensado)
        sql += QStringLiteral("GROUP BY PV2.CODIGO, P.A_NOME, P.CODPUBLICO, PV2.FATOR, P.PRATELEIRA, P.ESTANTE, MEDIDAS.NOME ");
    sql += QStringLiteral("ORDER BY ") + QString::fromLatin1(ordens[static_cast<int>(ordem)]);
    db::Statement q(estoque, trans);
    q.setSql(sql);
    q.param(QStringLiteral("NUMERO")).setAsLargeInt(numero);
    q.param(QStringLiteral("ESTOQUE")).setAsInteger(c.estoque);
    // The parameter needs a value even without an origin room, so -1 stands in; the balance it
    // yields is not used, since the loop tests origem first.
    q.param(QStringLiteral("ORIGEM")).setValue(origem.isNull() ? QVariant(-1) : origem);
    q.execute();
    // Installations of company type "4" show the public code before the product's name, when the
    // product has one.
    const bool porCodigoPublico = Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty() &&
                                  Dados->Empresas->findField(QStringLiteral("TIPOEMPRESA")) &&
                                  Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString().trimmed() ==
                                      QLatin1String("4");
    while (q.next()) {
        Linha l;
        l.codigo = q.value(QStringLiteral("CODIGO")).toInt();
        const QString nome = q.value(QStringLiteral("A_NOME")).toString().trimmed();
        const QString publico = q.value(QStringLiteral("CODPUBLICO")).toString().trimmed();
        // The cut to 70 characters comes after the code is joined, so the code uses up part of it:
        // a code of 9 and its space leave 60 for the name.
        l.nome = (porCodigoPublico && !publico.isEmpty() ? publico + QLatin1Char(' ') + nome : nome).left(70);
        l.unidade = q.value(QStringLiteral("UNIDADE")).toString().trimmed();
        l.quantidade = q.value(QStringLiteral("QUANTIDADE")).toDouble();
        l.saldo = TextoSaldoPV(q.value(QStringLiteral("SALDO")).toDouble());
        // Three cases are told apart: "-" for a cost centre without a stock room, "0" for a room
        // with no record of the product, and otherwise the stored balance.
        if (origem.isNull())
            l.saldoOrigem = QStringLiteral("-");
        else if (q.value(QStringLiteral("TEMORIGEM")).toInt() == 0)
            l.saldoOrigem = QStringLiteral("0");
        else
            l.saldoOrigem = TextoSaldoPV(q.value(QStringLiteral("SALDOORIGEM")).toDouble());
        linhas_.append(l);
    }
}

// Appends the kit lines after the products, in kit code order whatever order was chosen for the
// products. Unit and balances stay empty.
void TRelPV::LeKits(qint64 numero, bool condensado)
{
    db::Statement q(*Dados->conexoes().Almoxa, Dados->conexoes().TransAlmoxa);
    // Condensing groups by code and stored name, so one kit saved under two names gives two lines.
    // The cast makes the quantity a floating-point value in both forms of the query.
    q.setSql(condensado ? QStringLiteral("SELECT KIT, NOMEKIT, CAST(SUM(QUANTIDADE) AS FLOAT) AS QUANTIDADE FROM PV3 "
                                         "WHERE NUMERO = :NUMERO GROUP BY KIT, NOMEKIT ORDER BY KIT")
                        : QStringLiteral("SELECT KIT, NOMEKIT, CAST(QUANTIDADE AS FLOAT) AS QUANTIDADE FROM PV3 "
                                         "WHERE NUMERO = :NUMERO ORDER BY KIT"));
    q.param(QStringLiteral("NUMERO")).setAsLargeInt(numero);
    q.execute();
    while (q.next()) {
        Linha l;
        l.kit = true;
        l.codigo = q.value(QStringLiteral("KIT")).toInt();
        l.nome = q.value(QStringLiteral("NOMEKIT")).toString().trimmed();
        l.quantidade = q.value(QStringLiteral("QUANTIDADE")).toDouble();
        linhas_.append(l);
    }
}

// Builds the text block listing what each kit of the request contains, or an empty string without
// kits. Quantities are those of a single kit, not multiplied by the number requested: 3 kits with
// 2 units of an item each still show 2.
QString TRelPV::MontaConteudoKits(qint64 numero) const
{
    db::Statement kits(*Dados->conexoes().Almoxa, Dados->conexoes().TransAlmoxa);
    // DISTINCT keeps a kit requested on several lines from having its contents listed more than
    // once.
    kits.setSql(QStringLiteral("SELECT DISTINCT KIT, NOMEKIT FROM PV3 WHERE NUMERO = :NUMERO ORDER BY KIT"));
    kits.param(QStringLiteral("NUMERO")).setAsLargeInt(numero);
    kits.execute();
    // The kits are in the stock database and their contents in the main one, so no single query
    // joins them; the codes are collected here and looked up one at a time.
    QList<QPair<int, QString>> lista;
    while (kits.next())
        lista.append({kits.value(0).toInt(), kits.value(1).toString().trimmed()});
    if (lista.isEmpty())
        return {};
    QStringList linhas{CompletaDireita(QStringLiteral("Codigo: "), 10) + CompletaDireita(QStringLiteral(" Nome: "), 30) +
                       CompletaDireita(QStringLiteral("      Qtd: "), 10) +
                       CompletaDireita(WS_UNIDADE::S(" Descrição Kit"), 30)};
    db::Statement itens(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    itens.setSql(QStringLiteral("SELECT PACOTE2.CODIGO, PACOTE2.QUANTIDADE, MATMED.A_NOME FROM PACOTE2 "
                                "INNER JOIN MATMED ON (MATMED.CODIGOMM = PACOTE2.CODIGO) WHERE PACOTE2.PACOTE = :KIT "
                                "ORDER BY MATMED.A_NOME"));
    // The same statement runs again for each kit with only KIT changed. A kit without contents
    // adds no line.
    for (const auto& [kit, nomeKit] : lista) {
        itens.param(QStringLiteral("KIT")).setAsInteger(kit);
        itens.execute();
        while (itens.next())
            linhas << CompletaDireita(itens.value(0).toString(), 10) + QLatin1Char(' ') +
                          CompletaDireita(itens.value(2).toString().trimmed(), 30) + QLatin1Char(' ') +
                          AlinhaDireita(WS_UNIDADE::Quantidade(itens.value(1).toDouble()), 8) + QLatin1Char(' ') +
                          CompletaDireita(nomeKit, 30);
    }
    // Prepara splits the block at these line breaks to fill the memo.
    return linhas.join(QLatin1Char('\n'));
}

// Copies the line at atual_ to the detail labels. It expects a valid index and numeroLinha_
// already advanced, as the detail band's event does.
void TRelPV::PreencheLinha()
{
    const Linha& l = linhas_[atual_];
    // Kits have no balance of their own, so both columns are blank for them even where balances
    // are shown.
    const bool semSaldo = NaoExibirSaldoSolicitacao == QLatin1String("S") || l.kit;
    Seq->caption = QString::number(numeroLinha_);
    Codigo->caption = QString::number(l.codigo);
    Descricao->caption = l.nome;
    Unidade->caption = l.unidade;
    SaldoOrigem->caption = semSaldo ? QString() : l.saldoOrigem;
    Saldo->caption = semSaldo ? QString() : l.saldo;
    Quantidade->caption = WS_UNIDADE::Quantidade(l.quantidade);
}
