/*
 * Prints the account of a stay period by period, with fees, materials and drugs, a summary by
 * service type and totals per page, or, when glosa_ is set, the landscape report of disallowed and
 * represented amounts. The constructor builds the bands and their handlers; Prepara reads the
 * periods, computes the totals and composes the lines; the handlers fill the captions while the
 * report prints. The cursors move periodo_, honorario_ and matMed_, and the handlers use these
 * indexes to find the current row. The shared plan in Dados->Convenio follows the period being
 * worked on, and the plan noted by Prepara is put back after printing. Prepara must therefore run
 * before each print of a new request.
 */
#include "billing/extratos/xFicha_Interna2.h"

#include <QDateTime>

#include "printing/xImpressoInternacao.h"
#include "billing/extratos/xColunasMatMed.h"
#include "billing/pricing/xApelidoProc.h"
#include "billing/pricing/xPosicionaConvenio.h"
#include "core/xParametros.h"
#include "core/xPrecoMatMed.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/util/IniFile.h"
#include "billing/extratos/xBlocoTexto.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/xCursorLinhas.h"

using extrato::Condensacao;
using extrato::LinhaHonorario;
using extrato::LinhaMatMed;
using util::Currency;

namespace {
namespace WS_UNIDADE {

QString dinheiro(const Currency& c)
{
    return c.toBrazilian(2);
}

QString reais(const Currency& c)
{
    return QStringLiteral("R$ ") + c.toBrazilian(2);
}

// An invalid moment gives an empty text, so a period that has no end yet prints with nothing after
// "até".
QString quando(const QDateTime& m)
{
    return m.isValid() ? m.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString();
}

// The titles of the fee sections by service type.
QString tituloDoTipo(const QString& tipo, bool pacote, bool glosa, const QString& plano)
{
    // Types R and X are not in this table because their titles also depend on the package, the
    // layout or the plan; they are decided below.
    static const std::map<QString, QString> titulos{
        {QStringLiteral("A"), QStringLiteral("Aparelhos Especiais")},
        {QStringLiteral("C"), QStringLiteral("Procedimentos Especiais")},
        {QStringLiteral("D"), QStringLiteral("Diárias")},
        {QStringLiteral("E"), QStringLiteral("Exame Laboratório")},
        {QStringLiteral("G"), QStringLiteral("Gasoterapia")},
        {QStringLiteral("H"), QStringLiteral("Honorário Médico")},
        {QStringLiteral("N"), QStringLiteral("Nebulização")},
        {QStringLiteral("O"), QStringLiteral("Hemoterapia")},
        {QStringLiteral("P"), QStringLiteral("Exames Especiais")},
        {QStringLiteral("S"), QStringLiteral("Fisioterapia")},
        {QStringLiteral("T"), QStringLiteral("Taxas")},
        {QStringLiteral("V"), QStringLiteral("Avaliações Assistenciais")}};
    // Either the type itself or its group may be R. The wording then varies with both flags: the
    // disallowance layout has its own two spellings, and the package drops "Bio-imagem" from the
    // ordinary title.
    if (extrato::GrupoDoTipo(tipo) == QLatin1String("R") || tipo == QLatin1String("R")) {
        if (glosa)
            return pacote ? QStringLiteral("RaioX / Utrasom") : QStringLiteral("RaioX / Ultrasom");
        return pacote ? QStringLiteral("Raios-X / Ultrasom") : QStringLiteral("Raios-X / Ultrasom / Bio-imagem");
    }
    // Type X has no title in the disallowance layout. In the ordinary one, the first eight
    // characters of the plan's name choose between a fee title and a billing package title.
    if (tipo == QLatin1String("X")) {
        if (glosa)
            return {};
        return plano.left(8) == QLatin1String("PLANSERV") ? QStringLiteral("Honorário Médico")
                                                           : QStringLiteral("Pacote de Cobrança");
    }
    // An unknown type gives an empty title, which the fee handler takes as no section heading.
    const auto it = titulos.find(tipo);
    return it == titulos.end() ? QString() : it->second;
}

// The anaesthesia codes whose second code prints, and their positions.
QString posicaoAnestesia(const QString& c, bool& anestesia)
{
    // The result and the flag are independent. 17120041 sets the flag through the range test but
    // has no position, while a code starting with 9989 gets position "5" without the flag.
    static const QStringList lista{QStringLiteral("17120012"), QStringLiteral("17120020"), QStringLiteral("17120030"),
                                   QStringLiteral("17120039"), QStringLiteral("17100010"), QStringLiteral("17100020"),
                                   QStringLiteral("17100030")};
    // This is a text comparison; it orders correctly because the codes have the same number of
    // digits. The flag is written on every call, so the caller's initial value does not matter.
    anestesia = lista.contains(c) || (c >= QLatin1String("17120041") && c <= QLatin1String("17120049"));
    if (c == QLatin1String("17120012") || c == QLatin1String("17100010"))
        return QStringLiteral("1");
    if (c == QLatin1String("17120020") || c == QLatin1String("17100020"))
        return QStringLiteral("2");
    if (c == QLatin1String("17120030") || c == QLatin1String("17100030"))
        return QStringLiteral("3");
    if (c == QLatin1String("17120039"))
        return QStringLiteral("4");
    if (c.startsWith(QLatin1String("9989")))
        return QStringLiteral("5");
    return {};
}


// The position and width are in page units and are not converted with px, unlike many of the band
// heights in this code. The height is fixed at 3.6, so text placed here is meant to take one line.
report::Label* rotulo(report::Band& b, qreal x, qreal y, qreal w, const QString& t = {}, qreal pontos = 7,
                      int estilo = 0, Qt::Alignment alinha = Qt::AlignLeft)
{
    report::Label* l = impresso::rotuloArial(b, QRectF(x, y, w, 3.6), t, pontos, estilo);
    l->alignment = alinha;
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_Interna2::TFicha_Interna2() : TFicha_Interna2(false) {}

// The layout flag is fixed at construction because monta uses it to choose the orientation, the
// title and the extra columns. One object therefore cannot switch between the two reports.
TFicha_Interna2::TFicha_Interna2(bool glosa) : glosa_(glosa)
{
    // The default source of unit costs asks for a single day, giving midnight of that day as both
    // ends of the interval. It is held in a function member, so another source can be assigned
    // without touching valoraPeloCusto.
    CustoMedio = [](int produto, const QDate& dia) {
        const QDateTime d(dia, QTime(0, 0));
        return Dados->calProdMatMedCMU(produto, d, d, 1);
    };
    monta();
}

TFicha_Interna2::~TFicha_Interna2() = default;

// A letter with no items gives zero and does not create an entry, so the summary can ask for all
// its types without checking which ones occurred.
Currency TFicha_Interna2::TotalTipo(const QString& letra) const
{
    const auto it = tipos_.find(letra);
    return it == tipos_.end() ? Currency() : it->second;
}

// Loads everything the handlers will need. The order matters: the cost valuation rewrites item
// totals, so it must come before somaPeriodos adds them and before compoeLinhas copies them into
// lines.
void TFicha_Interna2::Prepara(const extrato::PedidoExtrato& pedido)
{
    pedido_ = pedido;
    apelidos_.esquece();
    db::DataSet& convenio = *Dados->Convenio;
    // Noted before anything moves the shared plan, so the afterPrint handler can return to it.
    // Zero stands for no current plan, and in that case nothing is restored.
    convenioAntes_ = convenio.active() && !convenio.isEmpty() ? convenio.field(QStringLiteral("CONVENIO")).asInteger() : 0;
    QString generico;
    BuscaParametro(QStringLiteral("ImprimirNomeGenerico"), generico);
    nomeGenerico_ = generico == QLatin1String("S");
    informaMedida_ = util::readString(IniConfig, "main", "informamedida", QStringLiteral("0")).trimmed() == QLatin1String("1");
    // Cleared before the lookup so that a value from an earlier Prepara cannot carry over.
    ContaPadraoSemTotal.clear();
    BuscaParametro(QStringLiteral("ContaPadraoSemTotal"), ContaPadraoSemTotal);
    Dados->FixaPaciente(impresso_internacao::texto(*Dados->CPS1, "CODIGOPAC").trimmed());
    extrato::FiltroItens filtro;
    // The ordinary account asks the reader to apply the charging filter. The disallowance layout
    // turns it off and lets somaPeriodos look at the charge mark, because an uncharged item may
    // still carry a disallowed amount.
    filtro.comCobranca = !glosa_;
    periodos_ = extrato::LePeriodos(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, pedido_, filtro);
    // The disallowance layout keeps the stored values even when the request asks for cost price.
    if (pedido_.precoCusto && !glosa_)
        valoraPeloCusto();
    somaPeriodos();
    compoeLinhas();
    listaCooperados();
}

// At cost price every item is worth its quantity at the product's average unit cost of
// its day; an item without a cost is worth nothing, so it counts nowhere.
void TFicha_Interna2::valoraPeloCusto()
{
    for (extrato::Periodo& p : periodos_)
        for (extrato::ItemMatMed& m : p.matMed) {
            // The cost is turned into Currency before it is multiplied, so the total is the stored
            // unit cost times the quantity. A cost of 2,50 and a quantity of 4 give 10,00. An
            // empty CustoMedio function counts as cost zero.
            const Currency custo = Currency::cents(CustoMedio ? CustoMedio(m.codigomm, m.data) : 0.0);
            // A negative cost is treated like a missing one and becomes zero.
            m.custo = custo > Currency() ? custo : Currency();
            m.total = m.custo * m.quantidade;
        }
}

// Composes the list of cooperating professionals as fixed-width text for the memo below the
// summary. It reads the periods a second time, with a changed charging choice, so these items stay
// apart from periodos_ and do not enter the totals.
void TFicha_Interna2::listaCooperados()
{
    // Emptied before the early return, so an account without the option does not show the previous
    // account's list.
    cooperados_.clear();
    QString ligado;
    BuscaParametro(QStringLiteral("profCoopContaPadrao"), ligado);
    if (glosa_ || ligado != QLatin1String("S"))
        return;
    // Works on a copy, because pedido_ is still read by the handlers during printing.
    extrato::PedidoExtrato soH = pedido_;
    soH.cobranca = 2;
    const std::vector<extrato::Periodo> periodos =
        extrato::LePeriodos(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, soH, extrato::FiltroItens{});
    QStringList linhas;
    for (const extrato::Periodo& p : periodos) {
        // The alias lookup receives just the shared data and the code, so the period's plan has to
        // be current before its codes are translated.
        conta::PosicionaConvenio(*Dados, p.convenio);
        for (const extrato::ItemHonorario& i : p.honorarios) {
            bool anestesia = false;
            // Just the flag is used here; the position text is discarded. For anaesthesia the
            // second code is the one translated.
            WS_UNIDADE::posicaoAnestesia(i.codigoamb, anestesia);
            const QString codigo =
                MascaraCodigo8(apelidos_.ApelidoProc(*Dados, anestesia ? i.codigoamb1 : i.codigoamb));
            // A blank porte, stored either as one space or as an empty text, means the full
            // percentage.
            const QString percentual = i.porte == QLatin1String(" ") || i.porte.isEmpty() ? QStringLiteral("100%") : i.porte;
            // The column widths add up to 97 characters: 28 + 1 + 10 + 11 + 1 + 28 + 1 + 8 + 4 +
            // 5. Names are cut to 28 first so that a long one does not push the later columns. A
            // change of width must be matched in the heading below.
            linhas << CompletaDireita(i.nomeMedico.left(28), 28) + u' ' +
                          AlinhaDireita(i.data.toString(QStringLiteral("dd/MM/yy")), 10) + CompletaDireita(codigo, 11) +
                          u' ' + CompletaDireita(i.nome.left(28), 28) + u' ' +
                          AlinhaDireita(QString::number(i.quantidade), 8) + QStringLiteral("    ") +
                          AlinhaDireita(percentual, 5);
        }
    }
    // Without lines the heading is not added either, so cooperados_ stays empty and its band is
    // suppressed.
    if (linhas.isEmpty())
        return;
    cooperados_ << CompletaDireita(QStringLiteral("Prof. Cooperado/Credenciado: "), 30) +
                       CompletaDireita(QStringLiteral(" Data: "), 8) + CompletaDireita(QStringLiteral("  Cod.Proc.: "), 10) +
                       u' ' + CompletaDireita(QStringLiteral("   Procedimento:"), 20) + u' ' +
                       AlinhaDireita(QStringLiteral("Qtde: Percentual:"), 33);
    cooperados_ << linhas;
}

// Adds up the raw items of all periods, not the composed lines, so merging lines for print does
// not affect these totals. The summary by type, the footer amounts and the date limit for
// materials all come from here.
void TFicha_Interna2::somaPeriodos()
{
    tipos_.clear();
    total_ = descontos_ = totalMatMed_ = enviado_ = glosado_ = representado_ = Currency();
    const bool pacote = pedido_.pacote;
    // The letter X in the requested types stands for materials and drugs. Without it they are left
    // out of both the totals and the lines.
    const bool comMatMed = pedido_.tipos.contains(u'X');
    inicioCobranca_ = fimCobranca_ = QDateTime();
    for (const extrato::Periodo& p : periodos_) {
        if (!inicioCobranca_.isValid() || p.inicio < inicioCobranca_)
            inicioCobranca_ = p.inicio;
        // A period without an end is passed over, so fimCobranca_ is the latest known end and
        // stays invalid when no period has one.
        if (p.fim.isValid() && (!fimCobranca_.isValid() || p.fim > fimCobranca_))
            fimCobranca_ = p.fim;
        descontos_ += p.desconto;
        for (const extrato::ItemHonorario& i : p.honorarios) {
            // An empty charge mark counts as charged, the same as "S".
            const bool cobrado = i.cobrar.isEmpty() || i.cobrar == QLatin1String("S");
            const std::optional<Currency> v = extrato::ValorHonorario(i, pacote);
            if (glosa_) {
                // When ValorHonorario returns no value, the item's stored value still counts as
                // sent, although the item is left out of the total below.
                if (cobrado)
                    enviado_ += v.value_or(i.valor);
                // Added whether or not the item was charged, and before the test that may skip the
                // rest.
                glosado_ += i.glosa;
                representado_ += i.representa;
                if (!v)
                    continue;
                total_ += *v;
                // In this layout type C enters total_ but no type subtotal. In the ordinary layout
                // further down it goes wherever its group sends it.
                if (i.tipo != QLatin1String("C") && !extrato::GrupoDoTipo(i.tipo).isEmpty())
                    tipos_[extrato::GrupoDoTipo(i.tipo)] += *v;
                continue;
            }
            // A specialty-57 item counts at its value among the fees, whatever its flags.
            if (i.codesp == QLatin1String("57")) {
                total_ += i.valor;
                tipos_[QStringLiteral("H")] += i.valor;
                continue;
            }
            if (!v)
                continue;
            total_ += *v;
            // An item whose type has no group counts in the overall total but in no type, so the
            // summary values can add up to less than the total.
            const QString grupo = extrato::GrupoDoTipo(i.tipo);
            if (!grupo.isEmpty())
                tipos_[grupo] += *v;
        }
        if (!comMatMed)
            continue;
        for (const extrato::ItemMatMed& m : p.matMed) {
            const bool cobrado = m.cobrar.isEmpty() || m.cobrar == QLatin1String("S");
            // Disallowed and represented amounts are taken before the charge test. An uncharged
            // item thus contributes to those two sums but not to the sent amount or the totals.
            if (glosa_) {
                glosado_ += m.glosa;
                representado_ += m.representa;
                if (!cobrado)
                    continue;
                enviado_ += m.total;
            }
            // Inside a package, just the groups beginning with 7200 are added: 72000002 counts and
            // 72140011 does not. In the disallowance layout the sent amount above has already
            // included the item.
            if (pacote && !m.grupo.startsWith(QLatin1String("7200")))
                continue;
            total_ += m.total;
            totalMatMed_ += m.total;
        }
    }
}

// Builds one section per period, at the same index as in periodos_, which lets periodo_ address
// both vectors. Skipping a period here would shift the sections of all later ones.
void TFicha_Interna2::compoeLinhas()
{
    secoes_.clear();
    for (const extrato::Periodo& p : periodos_) {
        std::vector<extrato::ItemHonorario> honorarios;
        std::vector<extrato::ItemMatMed> matMed;
        // The disallowance report lists just the items with a disallowed or represented amount.
        // The totals from somaPeriodos cover the unlisted items as well, so the printed lines need
        // not add up to the sent value.
        for (const extrato::ItemHonorario& i : p.honorarios)
            if (!glosa_ || !i.glosa.isZero() || !i.representa.isZero())
                honorarios.push_back(i);
        if (pedido_.tipos.contains(u'X'))
            for (const extrato::ItemMatMed& m : p.matMed)
                if (!glosa_ || !m.glosa.isZero() || !m.representa.isZero())
                    matMed.push_back(m);
        // FROMCONVENIO is read from the current plan, and periods may have different plans, so the
        // plan is positioned before the layout number is read.
        conta::PosicionaConvenio(*Dados, p.convenio);
        const int layout = Dados->Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
        secoes_.push_back({extrato::LinhasHonorarios(honorarios, pedido_.condensa, pedido_.pacote, layout),
                           extrato::LinhasMatMed(matMed, pedido_.condensaMatMed, pedido_.pacote)});
    }
}

// Adds the specialty for visit codes, when the current plan asks for it, and then the
// professional's name. A service "Visita" with specialty "Cardiologia" and name "X" gives "Visita
// (Cardiologia),X"; without the specialty option it gives "Visita, X".
QString TFicha_Interna2::descricaoHonorario(const extrato::ItemHonorario& i) const
{
    // The second visit code is recognised in the ordinary account but not in the disallowance
    // layout.
    const bool visita = i.codigoamb == QLatin1String("00020010") || (!glosa_ && i.codigoamb == QLatin1String("10102019"));
    const bool comEspecialidade =
        visita && impresso_internacao::texto(*Dados->Convenio, "ESPECIALIDADE").trimmed() == QLatin1String("S");
    QString d = i.nome;
    if (comEspecialidade && !i.nomeEspecialidade.isEmpty())
        d += QStringLiteral(" (") + i.nomeEspecialidade + u')';
    // A package does not show the professional, even when the request asks for names.
    if (pedido_.pacote || !pedido_.nomeMedico || i.nomeMedico.isEmpty())
        return d;
    return d + (comEspecialidade ? QStringLiteral(",") : QStringLiteral(", ")) + i.nomeMedico;
}

// Looks up the code that the current plan assigns to a visit of the item's specialty. It depends
// on the plan positioned by the period band, and it runs one query for each line that asks for it.
QString TFicha_Interna2::codigoVisita(const extrato::ItemHonorario& i) const
{
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 CODIGOAMB1 FROM ESPECCONVENIO WHERE CONVENIO = :CONVENIO "
                            "AND ESPECIALIDADE = :ESPECIALIDADE AND CODIGOAMB1 IS NOT NULL"));
    q.param(QStringLiteral("CONVENIO")).setValue(Dados->Convenio->field(QStringLiteral("CONVENIO")).value());
    // The item's codesp is preferred, with especialidade as the fallback when it is empty.
    q.param(QStringLiteral("ESPECIALIDADE")).setValue(i.codesp.isEmpty() ? i.especialidade : i.codesp);
    q.execute();
    // No row gives an empty text, and the caller then keeps the code it had already set.
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// Gathers the plan and company settings that decide how a material's name and code are written. It
// is called for each line, so the settings follow the plan of the period being printed.
extrato::PlanoMatMed TFicha_Interna2::planoMatMed() const
{
    using impresso_internacao::texto;
    db::DataSet& c = *Dados->Convenio;
    db::DataSet& e = *Dados->Empresas;
    extrato::PlanoMatMed p;
    p.codmat = texto(c, "CODMAT").trimmed();
    p.codmed = texto(c, "CODMED").trimmed();
    p.codesp = texto(c, "CODESP").trimmed();
    p.codortprot = texto(c, "CODORTPROT").trimmed();
    p.fromConvenio = c.field(QStringLiteral("FROMCONVENIO")).asInteger();
    p.marcaMat = texto(e, "MARCAMAT").trimmed() == QLatin1String("S");
    p.marcaMed = texto(e, "MARCAMED").trimmed() == QLatin1String("S");
    return p;
}

// The ordinary account leaves the choice of code to the common rule. The disallowance layout has
// its own choice for some plans and otherwise calls the same rule with the merging flag fixed to
// true, whatever the request says.
QString TFicha_Interna2::codigoMatMed(const extrato::ItemMatMed& i, const extrato::PlanoMatMed& plano) const
{
    if (!glosa_)
        return extrato::CodigoMatMed(i, plano, pedido_.condensaMatMed);
    // The disallowance layout prints the product's price-table code for the plans that ask for it.
    QString tiss;
    BuscaParametro(QStringLiteral("CodTissContaGlosa"), tiss);
    if (plano.fromConvenio == 19 || plano.fromConvenio == 27 || tiss == QLatin1String("S")) {
        // The first filled field wins: the code for representing the item, then tissBras, then
        // simpro.
        const QString codigo = !i.reapresentaTiss.isEmpty() ? i.reapresentaTiss
                               : !i.tissBras.isEmpty()      ? i.tissBras
                                                            : i.simpro;
        // Short codes are filled with zeros on the left to ten characters, so "12345678" becomes
        // "0012345678".
        return CompletaEsquerda(codigo, QStringLiteral("0"), 10);
    }
    return extrato::CodigoMatMed(i, plano, true, true);
}

// Creates the page heading and leaves the captions to its handler, which reads the shared tables
// when the band prints. The plan line therefore shows the plan of the period current at that
// moment.
void TFicha_Interna2::montaCabecalho(qreal w)
{
    namespace u = WS_UNIDADE;
    using report::px;
    Cabecalho = addBand(report::BandType::PageHeader, 22);
    Cabecalho->name = QStringLiteral("Cabecalho");
    w_Titulo = u::rotulo(*Cabecalho, 0, 0, w,
                         glosa_ ? QStringLiteral("RELATORIO DE REAPRESENTAÇÃO DE GLOSA")
                                : QStringLiteral("AUTORIZAÇÃO DE PAGAMENTO E CONTA DE SERVIÇOS MÉDICO/HOSPITALARES"),
                         10, report::Bold, Qt::AlignHCenter);
    w_Convenio = u::rotulo(*Cabecalho, 0, 5, w);
    w_Prestador = u::rotulo(*Cabecalho, 0, 9, w);
    w_Beneficiario = u::rotulo(*Cabecalho, 0, 13, w);
    w_Documento = u::rotulo(*Cabecalho, 0, 17, w);
    Logo = Cabecalho->add<report::Picture>(QRectF(w - 26, 4, 26, 13));
    Logo->name = QStringLiteral("Logo");
    Logo->stretch = true;
    Logo->keepRatio = true;
    Cabecalho->beforePrint = [this](report::Band&, bool&) {
        db::DataSet& cps = *Dados->CPS1;
        db::DataSet& emp = *Dados->Empresas;
        // Cleared first, so a company without a stored logo prints none instead of keeping the
        // image loaded before.
        Logo->clear();
        // The logo is loaded just when the company table is open, has the field and the field is
        // not null.
        if (db::Field* f = emp.active() ? emp.findField(QStringLiteral("LOGO")) : nullptr; f && !f->isNull())
            Logo->loadFromData(f->asBytes());
        w_Convenio->caption = QStringLiteral("Convênio: ") + impresso_internacao::texto(*Dados->Convenio, "A_NOME").trimmed() +
                              QStringLiteral("  Código: ") + impresso_internacao::texto(*Dados->Convenio, "CODCRED").trimmed();
        w_Prestador->caption = QStringLiteral("Prestador: ") + impresso_internacao::texto(emp, "RAZAOSOCIAL").trimmed() +
                               QStringLiteral("  CNPJ(MF): ") + impresso_internacao::texto(emp, "CNPJ").trimmed();
        w_Beneficiario->caption =
            glosa_ ? QStringLiteral("Paciente: ") + impresso_internacao::texto(cps, "A_NOME").trimmed() +
                         QStringLiteral("  Prontuário: ") + impresso_internacao::texto(cps, "CODIGOPAC").trimmed() +
                         QStringLiteral("  Cartão: ") + impresso_internacao::texto(cps, "MATRICULA").trimmed()
                   : QStringLiteral("Beneficiário: ") + impresso_internacao::texto(cps, "A_NOME").trimmed() +
                         QStringLiteral("  Matrícula: ") + impresso_internacao::texto(cps, "MATRICULA").trimmed() +
                         QStringLiteral("  Paciente: ") + impresso_internacao::texto(cps, "CODIGOPAC").trimmed();
        // The index is checked because the heading can be asked for when there is no current
        // period, as with an empty account. The instalment then prints as 00.
        const int parcela = periodo_ < periodos_.size() ? periodos_[periodo_].parcela : 0;
        // The instalment is filled to two digits: attendance 1234 with instalment 3 prints as
        // "1234/03". The authorisation, the guide and the "DEFINITIVA" mark, shown when CONFERIDO
        // is "1", belong to the ordinary layout.
        w_Documento->caption = QStringLiteral("Documento: ") + impresso_internacao::texto(cps, "CODIGOCPS").trimmed() + u'/' +
                               QStringLiteral("%1").arg(parcela, 2, 10, QLatin1Char('0')) +
                               (glosa_ ? QString()
                                       : QStringLiteral("  nº da Autorização ou Senha: ") +
                                             impresso_internacao::texto(cps, "AUTORIZA").trimmed() +
                                             QStringLiteral("  Data da Autorização: ") +
                                             impresso_internacao::data(cps, "DATAAUTORIZA") + QStringLiteral("  Guia: ") +
                                             impresso_internacao::texto(cps, "A_GUIA").trimmed() +
                                             (impresso_internacao::texto(cps, "CONFERIDO").trimmed() == QLatin1String("1")
                                                  ? QStringLiteral("   DEFINITIVA")
                                                  : QString()));
    };
}

// Creates the band that drives the account, one for each period. Its handler prepares the state
// for the fee and material bands below it, so it has to run before their lines are read.
void TFicha_Interna2::montaPeriodos(qreal w)
{
    namespace u = WS_UNIDADE;
    using report::px;
    BandaTratamentos = addBand(report::BandType::Detail, px(20));
    BandaTratamentos->name = QStringLiteral("BandaTratamentos");
    w_Tratamento = u::rotulo(*BandaTratamentos, 0, 0.5, 90, {}, 8, report::Bold);
    w_Via = u::rotulo(*BandaTratamentos, 92, 0.5, 22);
    w_TipoGuia = u::rotulo(*BandaTratamentos, 116, 0.5, 32);
    w_Situacao = u::rotulo(*BandaTratamentos, 150, 0.5, 40);
    // The cursor is given periodo_ itself, and the handlers read the same member to find the row
    // being printed.
    setRows(std::make_unique<CursorDeLinhas<extrato::Periodo>>(periodos_, periodo_));
    BandaTratamentos->beforePrint = [this](report::Band&, bool&) {
        const extrato::Periodo& p = periodos_[periodo_];
        // Brings the shared plan to this period, because the descriptions, codes and drug names of
        // the lines below are taken from it.
        conta::PosicionaConvenio(*Dados, p.convenio);
        w_Tratamento->caption = QString::number(p.tratamento) + QStringLiteral(" - ") + p.nome +
                                QStringLiteral("  Data: ") + u::quando(p.inicio) + QStringLiteral(" até ") +
                                u::quando(p.fim);
        // Via "2" prints 50%, "1" prints 70%, and other values, including an empty one, print
        // 100%.
        w_Via->caption = QStringLiteral("Via: ") + (p.via == QLatin1String("2")   ? QStringLiteral("50%")
                                                    : p.via == QLatin1String("1") ? QStringLiteral("70%")
                                                                                  : QStringLiteral("100%"));
        // Guides other than "2" and "+" are shown as the ward, including an empty type.
        w_TipoGuia->caption = glosa_ ? QString()
                                     : QStringLiteral("Tipo de Guia: ") +
                                           (p.tipoGuia == QLatin1String("2")   ? QStringLiteral("Apto")
                                            : p.tipoGuia == QLatin1String("+") ? QStringLiteral("UTI")
                                                                               : QStringLiteral("Enf."));
        static const std::map<QString, QString> situacoes{
            {QStringLiteral("1"), QStringLiteral("Alta")},          {QStringLiteral("2"), QStringLiteral("Obito")},
            {QStringLiteral("3"), QStringLiteral("Transferência Externa")},
            {QStringLiteral("4"), QStringLiteral("Suspensas")},     {QStringLiteral("5"), QStringLiteral("Alta a pedido")},
            {QStringLiteral("6"), QStringLiteral("Parcial")}};
        // An unknown discharge reason leaves the text after "Situação:" empty.
        const auto s = situacoes.find(p.motivoAlta);
        w_Situacao->caption = glosa_ ? QString()
                                     : QStringLiteral("Situação: ") + (s == situacoes.end() ? QString() : s->second);
        // The cursors of the two detail bands were bound to these vectors when the layout was
        // built. The lines are therefore copied into the same members, and both indexes go back to
        // the first row.
        linhasHonorarioAtuais_ = secoes_[periodo_].honorarios;
        linhasMatMedAtuais_ = secoes_[periodo_].matMed;
        honorario_ = matMed_ = 0;
        // These sums feed the footers of the current period, so they start again from zero here.
        totalHonorariosPeriodo_ = material_ = medicamento_ = Currency();
        // The value -1 is meant to differ from the first line's order, and the cleared title lets
        // a section that closed the last period print its heading again in this one.
        ordemAnterior_ = -1;
        tituloAnterior_.clear();
    };

    auto* justificaPeriodo = BandaTratamentos->addChild(px(20));
    justificaPeriodo->name = QStringLiteral("ChildJustificativaPeriodo");
    auto* textoPeriodo = u::rotulo(*justificaPeriodo, 0, 0.3, w);
    justificaPeriodo->beforePrint = [this, textoPeriodo](report::Band& banda, bool& imprime) {
        const QString& texto = periodos_[periodo_].justificativa;
        // The justification needs all three conditions: this layout, the request's option and a
        // text. The height is set to zero as well, so the skipped band takes no space.
        imprime = glosa_ && pedido_.justificativas && !texto.isEmpty();
        banda.height = imprime ? px(20) : 0;
        textoPeriodo->caption = QStringLiteral("Justificativa: ") + texto;
    };
}

// Creates the fee lines with their column titles and footer. The labels are made once and reused:
// the handler rewrites their captions, positions and visibility for each line.
void TFicha_Interna2::montaHonorarios(qreal w)
{
    namespace u = WS_UNIDADE;
    using report::px;
    SubDetServ = addSubDetail(px(18), BandaTratamentos);
    SubDetServ->name = QStringLiteral("SubDetServ");
    SubDetServ->printIfEmpty = false;
    SubDetServ->setRows(std::make_unique<CursorDeLinhas<LinhaHonorario>>(linhasHonorarioAtuais_, honorario_));
    auto* colunas = SubDetServ->addHeader(px(20));
    colunas->name = QStringLiteral("QRBand2");
    const std::pair<qreal, const char*> titulos[] = {{0, "Item"},       {10, "Descrição do Serviço / Procedimento"},
                                                     {100, "DHE"},      {108, "Data de Realização"},
                                                     {128, "Pos."},     {134, "Código do Serviço"},
                                                     {156, "Qtde"},     {164, "Unitário"},
                                                     {178, "Total do Item"}};
    // The title labels are kept by their own text, and the handler below finds them with at, which
    // throws when the key is absent. A changed title must be changed in both places.
    std::map<QString, report::Label*> tituloColuna;
    for (const auto& [x, t] : titulos)
        tituloColuna[QString::fromUtf8(t)] = u::rotulo(*colunas, x, 0.5, 24, QString::fromUtf8(t), 6, report::Bold);
    auto* honorariosTaxas = colunas->addChild(px(20));
    honorariosTaxas->name = QStringLiteral("ChildHonorariosTaxas");
    u::rotulo(*honorariosTaxas, 0, 0.5, 90, QStringLiteral("Honorários e Taxas"), 8, report::Bold);
    // The auditor's layout drops the unit, DHE and the section title; the date may be left out.
    colunas->beforePrint = [this, tituloColuna, honorariosTaxas](report::Band&, bool&) {
        tituloColuna.at(QStringLiteral("Unitário"))->enabled = !pedido_.auditoria;
        tituloColuna.at(QStringLiteral("DHE"))->enabled = !pedido_.auditoria;
        tituloColuna.at(QStringLiteral("Data de Realização"))->enabled = pedido_.imprimeData;
        honorariosTaxas->height = pedido_.auditoria ? 0 : px(20);
    };
    // These two columns continue to the right of the ordinary ones, which is why monta turns the
    // page to landscape for this layout.
    if (glosa_) {
        u::rotulo(*colunas, 200, 0.5, 24, QStringLiteral("Representação"), 6, report::Bold);
        u::rotulo(*colunas, 226, 0.5, 24, QStringLiteral("Glosa"), 6, report::Bold);
    }
    auto* tituloSecao = u::rotulo(*SubDetServ, 0, 0.3, 90, {}, 8, report::Bold);
    auto* item = u::rotulo(*SubDetServ, 0, 0.3, 9);
    auto* nome = u::rotulo(*SubDetServ, 10, 0.3, 88);
    auto* dhe = u::rotulo(*SubDetServ, 100, 0.3, 7);
    auto* dataItem = u::rotulo(*SubDetServ, 108, 0.3, 18);
    auto* pos = u::rotulo(*SubDetServ, 128, 0.3, 5);
    auto* codigo = u::rotulo(*SubDetServ, 134, 0.3, 22);
    auto* qtde = u::rotulo(*SubDetServ, 156, 0.3, 7, {}, 7, 0, Qt::AlignRight);
    auto* unitario = u::rotulo(*SubDetServ, 164, 0.3, 13, {}, 7, 0, Qt::AlignRight);
    auto* valor = u::rotulo(*SubDetServ, 178, 0.3, 20, {}, 7, 0, Qt::AlignRight);
    auto* representa = u::rotulo(*SubDetServ, 200, 0.3, 24, {}, 7, 0, Qt::AlignRight);
    auto* glosado = u::rotulo(*SubDetServ, 226, 0.3, 24, {}, 7, 0, Qt::AlignRight);
    representa->enabled = glosado->enabled = glosa_;
    auto* justificativa = SubDetServ->addChild(px(20));
    justificativa->name = QStringLiteral("ChildJustificativa");
    auto* textoJust = u::rotulo(*justificativa, 10, 0.3, w - 10);
    justificativa->enabled = glosa_;
    // Fills one fee line and adds its value to the period's sum. The item carries the descriptive
    // fields, while l holds the quantity and amounts, which may cover several merged items.
    SubDetServ->beforePrint = [=, this](report::Band& banda, bool&) {
        const LinhaHonorario& l = linhasHonorarioAtuais_[honorario_];
        const extrato::ItemHonorario& i = l.item;
        // A new service type opens its section with its title above the line.
        const QString titulo = u::tituloDoTipo(i.tipo, pedido_.pacote, glosa_, impresso_internacao::texto(*Dados->Convenio, "A_NOME").trimmed());
        const bool novaOrdem = i.ordem != ordemAnterior_;
        // A heading needs a change of order and, in the ordinary account, a title different from
        // the last one printed. Lines with orders 1, 1, 2 and titles "Taxas", "Taxas", "Diárias"
        // get headings on the first and third. A package or the auditor's layout repeats the title
        // whenever the order changes.
        const bool repete = !pedido_.pacote && !pedido_.auditoria && titulo == tituloAnterior_;
        const bool comTitulo = novaOrdem && !repete && !titulo.isEmpty();
        ordemAnterior_ = i.ordem;
        if (comTitulo)
            tituloAnterior_ = titulo;
        // A heading adds 20 pixels to the 18 of the line, and the labels move down by the same
        // amount. Both branches set the positions, because the labels keep the place given for the
        // previous line.
        banda.height = px(comTitulo ? 38 : 18);
        tituloSecao->caption = comTitulo ? titulo : QString();
        const qreal y = comTitulo ? px(20) : 0.3;
        for (report::Label* c : {item, nome, dhe, dataItem, pos, codigo, qtde, unitario, valor, representa, glosado})
            c->geometry.moveTop(y);
        // The number runs on through the materials and the later periods; it goes back to zero
        // when the report starts.
        item->caption = QString::number(++linhaNumero_);
        nome->caption = descricaoHonorario(i);
        dhe->caption = i.dhe;
        dhe->enabled = unitario->enabled = !pedido_.auditoria;
        dataItem->enabled = pedido_.imprimeData;
        dataItem->caption = i.data.toString(QStringLiteral("dd/MM/yyyy"));
        bool anestesia = false;
        // This call also sets the flag that chooses the code below, so it has to come first.
        pos->caption = u::posicaoAnestesia(i.codigoamb, anestesia);
        // The disallowance layout prefers the second code when there is one. In the ordinary
        // account anaesthesia prints its second code, and other services print the code translated
        // for the plan.
        if (glosa_)
            codigo->caption = MascaraCodigo8(i.codigoamb1.isEmpty() ? i.codigoamb : i.codigoamb1);
        else if (anestesia)
            codigo->caption = MascaraCodigo8(i.codigoamb1);
        else
            codigo->caption = MascaraCodAmb(apelidos_.ApelidoProc(*Dados, i.codigoamb));
        if (!glosa_ && i.codigoamb == QLatin1String("00020010")) {
            // The plan's visit code of the specialty, when it has one.
            const QString visita = codigoVisita(i);
            if (!visita.isEmpty())
                codigo->caption = MascaraCodAmb(visita);
        }
        qtde->caption = QString::number(l.quantidade);
        // Where no unit price can be given, the field is left blank.
        const std::optional<Currency> un = extrato::Unitario(l.valor, l.quantidade);
        unitario->caption = un ? u::dinheiro(*un) : QString();
        valor->caption = glosa_ ? u::reais(l.valor) : u::dinheiro(l.valor);
        // Without merging, the amounts come from the item itself; with merging they come from the
        // line, which stands for several items.
        const bool proprios = pedido_.condensa == Condensacao::Nenhuma;
        representa->caption = u::dinheiro(proprios ? i.representa : l.representa);
        glosado->caption = u::dinheiro(proprios ? i.glosa : l.glosa);
        totalHonorariosPeriodo_ += l.valor;
        textoJust->caption = i.justificativa.isEmpty() ? QString() : QStringLiteral("Justificativa: ") + i.justificativa;
        // The justification band follows this line, so its height is decided here. Zero removes it
        // when the layout, the option or the text is missing.
        justificativa->height = glosa_ && pedido_.justificativas && !i.justificativa.isEmpty() ? px(20) : 0;
    };
    // The page total is added after printing and just for a band that was printed, so the value
    // belongs to the page where the line landed.
    SubDetServ->afterPrint = [this](report::Band&, bool impresso) {
        if (impresso)
            pagina_ += linhasHonorarioAtuais_[honorario_].valor;
    };
    auto* rodapeHon = SubDetServ->addFooter(px(20));
    rodapeHon->name = QStringLiteral("SumarioHonorario");
    auto* textoTotal = u::rotulo(*rodapeHon, 100, 0.5, 70, {}, 7, report::Bold);
    auto* totalHono = u::rotulo(*rodapeHon, 170, 0.5, 28, {}, 7, report::Bold, Qt::AlignRight);
    rodapeHon->beforePrint = [=, this](report::Band& banda, bool&) {
        // The auditor's layout hides the footer by giving it no height; its captions are still
        // filled.
        banda.height = pedido_.auditoria ? 0 : px(20);
        if (glosa_) {
            textoTotal->caption = QStringLiteral("Total Honorários e Taxas:");
            totalHono->caption = u::reais(totalHonorariosPeriodo_);
            return;
        }
        QString texto = QStringLiteral("Total ");
        const QString& lista = extrato::TiposDaLista();
        // The loop reads the first 15 positions of the type list, so TiposDaLista must hold at
        // least that many letters.
        for (int k = 0; k < 15; ++k)
            if (pedido_.tipos.contains(lista.at(k)))
                texto += u',' + lista.at(k);
        textoTotal->caption = texto;
        totalHono->caption = u::dinheiro(totalHonorariosPeriodo_);
    };
}

// Creates the material and drug lines, which follow the fees under the same period band. Group
// headings, numbering and page totals work much as they do for the fees, with the group code in
// place of the service type.
void TFicha_Interna2::montaMatMed()
{
    namespace u = WS_UNIDADE;
    using report::px;
    SubDetMatMed = addSubDetail(px(18), BandaTratamentos);
    SubDetMatMed->name = QStringLiteral("SubDetMatMed");
    SubDetMatMed->printIfEmpty = false;
    SubDetMatMed->setRows(std::make_unique<CursorDeLinhas<LinhaMatMed>>(linhasMatMedAtuais_, matMed_));
    auto* tituloMM = SubDetMatMed->addHeader(px(20));
    tituloMM->name = QStringLiteral("TituloMatMed");
    u::rotulo(*tituloMM, 0, 0.5, 90, QStringLiteral("Material / Medicamento"), 8, report::Bold);
    tituloMM->beforePrint = [this](report::Band& banda, bool&) { banda.height = pedido_.auditoria ? 0 : px(20); };
    auto* grupoMM = u::rotulo(*SubDetMatMed, 0, 0.3, 90, {}, 8, report::Bold);
    auto* itemMM = u::rotulo(*SubDetMatMed, 0, 0.3, 9);
    auto* nomeMM = u::rotulo(*SubDetMatMed, 10, 0.3, 96);
    auto* dataMM = u::rotulo(*SubDetMatMed, 108, 0.3, 18);
    auto* codigoMM = u::rotulo(*SubDetMatMed, 134, 0.3, 22);
    auto* qtdeMM = u::rotulo(*SubDetMatMed, 156, 0.3, 7, {}, 7, 0, Qt::AlignRight);
    auto* unitMM = u::rotulo(*SubDetMatMed, 164, 0.3, 13, {}, 7, 0, Qt::AlignRight);
    auto* valorMM = u::rotulo(*SubDetMatMed, 178, 0.3, 20, {}, 7, 0, Qt::AlignRight);
    auto* reprMM = u::rotulo(*SubDetMatMed, 200, 0.3, 24, {}, 7, 0, Qt::AlignRight);
    auto* glosaMM = u::rotulo(*SubDetMatMed, 226, 0.3, 24, {}, 7, 0, Qt::AlignRight);
    reprMM->enabled = glosaMM->enabled = glosa_;
    SubDetMatMed->beforePrint = [=, this](report::Band& banda, bool&) {
        const LinhaMatMed& l = linhasMatMedAtuais_[matMed_];
        static const std::map<QString, QString> grupos{
            {QStringLiteral("72140011"), QStringLiteral("Medicamento")},
            {QStringLiteral("72140046"), QStringLiteral("Material Hospitalar")},
            {QStringLiteral("72000002"), QStringLiteral("Medicamento Especial")},
            {QStringLiteral("72000008"), QStringLiteral("Ortese e Protese")},
            {QStringLiteral("72000000"), QStringLiteral("Material Especial")},
            {QStringLiteral("72000001"), QStringLiteral("Contraste")}};
        // Compares the line with the one before it, so a heading appears once per group as long as
        // lines of a group are adjacent. The index test comes first and keeps the first line from
        // reading before the start of the vector.
        const bool novoGrupo = matMed_ == 0 || linhasMatMedAtuais_[matMed_ - 1].item.grupo != l.item.grupo;
        const auto g = grupos.find(l.item.grupo);
        const bool comTitulo = novoGrupo && g != grupos.end();
        // In the simplified account the lines have no height, but this handler still adds their
        // values to the material and drug sums for the footer. Room for a heading is left at each
        // change of group, even when the group has no title in the table.
        banda.height = pedido_.simplificada ? 0 : px(novoGrupo ? 38 : 18);
        grupoMM->caption = comTitulo && !pedido_.auditoria ? g->second : QString();
        const qreal y = novoGrupo ? px(20) : 0.3;
        for (report::Label* c : {itemMM, nomeMM, dataMM, codigoMM, qtdeMM, unitMM, valorMM, reprMM, glosaMM})
            c->geometry.moveTop(y);
        // Hidden lines of the simplified account do not use up item numbers.
        if (!pedido_.simplificada)
            itemMM->caption = QString::number(++linhaNumero_);
        const extrato::PlanoMatMed plano = planoMatMed();
        const bool custo = pedido_.precoCusto && !glosa_;
        // The name is changed on a copy, so the stored line and the code printed from it stay as
        // they were.
        extrato::ItemMatMed comNome = l.item;
        // Merged lines (and the disallowance layout) name the drug by its generic description
        // for the plans that pay the generic.
        if ((pedido_.condensaMatMed || glosa_) && nomeGenerico_ &&
            impresso_internacao::texto(*Dados->Convenio, "PAGTGENERICO").trimmed() == QLatin1String("S")) {
            const QString generico =
                NomeBrasindice(*Dados->conexoes().Fatura, l.item.codigomm, QStringLiteral("N"), QStringLiteral("N"));
            // A blank generic description leaves the item's own name in place.
            if (!generico.trimmed().isEmpty())
                comNome.nome = generico.trimmed();
        } else if (pedido_.condensaMatMed && !glosa_ && informaMedida_) {
            // Just the first three characters of the presentation are added: "Soro" with "AMPOLA"
            // prints as "Soro - AMP". This happens when the generic-name branch does not apply.
            comNome.nome += QStringLiteral(" - ") + l.item.apresenta.left(3);
        }
        nomeMM->caption = extrato::NomeMatMed(comNome, plano);
        codigoMM->caption = codigoMatMed(l.item, plano);
        // An item dated after the last period's end prints that end.
        const QDate fim = fimCobranca_.date();
        // The date is limited just when some period has an end. Otherwise fim is invalid and the
        // item's own date prints.
        dataMM->caption = (fimCobranca_.isValid() && l.item.data > fim ? fim : l.item.data).toString(QStringLiteral("dd/MM/yyyy"));
        qtdeMM->caption = QString::number(l.quantidade);
        // At cost price the unit is the cost stored by valoraPeloCusto, and both amounts show
        // three decimals instead of two.
        if (custo) {
            unitMM->caption = l.item.custo.toBrazilian(3);
            valorMM->caption = l.total.toBrazilian(3);
        } else {
            const std::optional<Currency> un = extrato::Unitario(l.total, l.quantidade);
            // Unlike the fee lines, a missing unit price prints here as zero.
            unitMM->caption = u::dinheiro(un.value_or(Currency()));
            valorMM->caption = glosa_ ? u::reais(l.total) : u::dinheiro(l.total);
        }
        reprMM->caption = u::dinheiro(l.representa);
        glosaMM->caption = u::dinheiro(l.glosa);
        (extrato::Medicamento(l.item.grupo) ? medicamento_ : material_) += l.total;
    };
    // As with the fees, a line enters the total of the page after it has been printed there.
    SubDetMatMed->afterPrint = [this](report::Band&, bool impresso) {
        if (impresso)
            pagina_ += linhasMatMedAtuais_[matMed_].total;
    };
    auto* rodapeMM = SubDetMatMed->addFooter(px(18));
    rodapeMM->name = QStringLiteral("SumarioMatMed");
    auto* material = u::rotulo(*rodapeMM, 60, 0.5, 45);
    auto* medicamento = u::rotulo(*rodapeMM, 106, 0.5, 45);
    auto* totalMM = u::rotulo(*rodapeMM, 152, 0.5, 46, {}, 7, report::Bold, Qt::AlignRight);
    rodapeMM->beforePrint = [=, this](report::Band& banda, bool&) {
        const bool algum = !material_.isZero() || !medicamento_.isZero();
        // The footer needs a value in at least one of the two sums, and it disappears when the
        // setting suppresses totals or the auditor's layout is requested.
        banda.height = algum && ContaPadraoSemTotal != QLatin1String("S") && !pedido_.auditoria ? px(18) : 0;
        const auto f = [this](const Currency& c) { return glosa_ ? u::reais(c) : u::dinheiro(c); };
        material->caption = QStringLiteral("Material: ") + f(material_);
        medicamento->caption = QStringLiteral("Medicamento: ") + f(medicamento_);
        totalMM->caption = QStringLiteral("Total Mat/Med: ") + f(material_ + medicamento_);
    };
}

// Creates the summary by service type and, under it, the list of cooperating professionals. The
// values come from tipos_ and totalMatMed_, computed by somaPeriodos before printing.
void TFicha_Interna2::montaResumo(qreal w)
{
    namespace u = WS_UNIDADE;
    using report::px;
    QRBand3 = addBand(report::BandType::Summary, 22);
    QRBand3->name = QStringLiteral("QRBand3");
    struct Rotulo {
        const char* letra;
        const char* texto;
    };
    // The order of this table gives both the cell on the page and the index of the value label, so
    // the handler can pair each letter with its label by position.
    static const Rotulo resumo[] = {{"H", "Honorários:"},      {"D", "Diárias:"},          {"T", "Taxas:"},
                                    {"G", "Gasoterapia:"},     {"N", "Nebulização:"},      {"A", "Apar. Especiais:"},
                                    {"P", "Exames Especiais:"}, {"R", "RX/Ultrassom:"},    {"E", "Exames:"},
                                    {"V", "Av. Assistenciais:"}, {"O", "Hemoterapia:"},    {"S", "Fisioterapia:"}};
    std::vector<report::Label*> valoresResumo, rotulosResumo;
    for (int k = 0; k < 12; ++k) {
        // The twelve types fill three rows of four. For k = 5 the cell is in the second column and
        // second row, at x = w / 4 and y = 6.
        const qreal x = (k % 4) * (w / 4), y = 1 + (k / 4) * 5;
        // The disallowance layout keeps its own spelling of three labels.
        QString texto = QString::fromUtf8(resumo[k].texto);
        if (glosa_)
            texto = texto == QStringLiteral("Nebulização:")        ? QStringLiteral("Nubulização:")
                    : texto == QStringLiteral("RX/Ultrassom:")      ? QStringLiteral("RX/Ultrasom:")
                    : texto == QStringLiteral("Av. Assistenciais:") ? QStringLiteral("Av. Assistênciais:")
                                                                    : texto;
        rotulosResumo.push_back(u::rotulo(*QRBand3, x, y, 25, texto, 7, report::Bold));
        valoresResumo.push_back(u::rotulo(*QRBand3, x + 25, y, 20, {}, 7, 0, Qt::AlignRight));
    }
    QRBand3->beforePrint = [=, this](report::Band&, bool&) {
        const auto f = [this](const Currency& c) { return glosa_ ? u::reais(c) : u::dinheiro(c); };
        const bool reduzido = !glosa_ && ContaPadraoSemTotal == QLatin1String("S");
        for (report::Label* l : rotulosResumo)
            l->enabled = !reduzido;
        for (report::Label* l : valoresResumo) {
            // In the reduced summary the caption holds its own wording as well as the value, so
            // the label is widened and aligned to the left. Both settings are written each time,
            // which lets the same object print either form.
            l->geometry.setWidth(reduzido ? 45 : 20);
            l->alignment = reduzido ? Qt::AlignLeft : Qt::AlignRight;
        }
        if (reduzido) {
            // The reduced summary: three values.
            const Currency sadt = TotalTipo(QStringLiteral("E")) + TotalTipo(QStringLiteral("G")) +
                                  TotalTipo(QStringLiteral("N")) + TotalTipo(QStringLiteral("O")) +
                                  TotalTipo(QStringLiteral("R"));
            // The three sums together use each of the twelve letters once, and the materials go
            // with the hospital expenses. A letter added to the table needs a place in one of
            // them.
            const Currency hon = TotalTipo(QStringLiteral("H")) + TotalTipo(QStringLiteral("P")) +
                                 TotalTipo(QStringLiteral("V")) + TotalTipo(QStringLiteral("S"));
            const Currency desp = TotalTipo(QStringLiteral("T")) + TotalTipo(QStringLiteral("D")) +
                                  TotalTipo(QStringLiteral("A")) + totalMatMed_;
            // All the labels are cleared first, so the nine not used by the reduced summary stay
            // blank.
            for (std::size_t k = 0; k < valoresResumo.size(); ++k)
                valoresResumo[k]->caption.clear();
            valoresResumo[0]->caption = QStringLiteral("SADT: ") + f(sadt);
            valoresResumo[1]->caption = QStringLiteral("Honorários: ") + f(hon);
            valoresResumo[2]->caption = QStringLiteral("Desp. Hosp: ") + f(desp);
            return;
        }
        for (int k = 0; k < 12; ++k)
            valoresResumo[std::size_t(k)]->caption = f(TotalTipo(QString::fromLatin1(resumo[k].letra)));
    };

    auto* coop = QRBand3->addChild(px(20));
    coop->name = QStringLiteral("ChildBandCoop");
    auto* QRMemoCoop = extrato::BlocoTexto(*coop, w, QStringLiteral("Courier New"));
    // The text is already laid out in fixed-width columns, and wrapping a line would break their
    // alignment.
    QRMemoCoop->wordWrap = false;
    coop->beforePrint = [this, QRMemoCoop](report::Band&, bool& imprime) {
        // An empty list suppresses the band, which covers both the option being off and no items
        // being found.
        imprime = !cooperados_.isEmpty();
        QRMemoCoop->lines = cooperados_;
    };
}

// Creates the page footer, which shows the sum of the lines printed on the page and then closes
// it. The caption must be written before the band prints and the sum reset afterwards, or the page
// would show zero.
void TFicha_Interna2::montaRodape(qreal w)
{
    namespace u = WS_UNIDADE;
    using report::px;
    QRBand4 = addBand(report::BandType::PageFooter, 14);
    QRBand4->name = QStringLiteral("QRBand4");
    w_Liquido = u::rotulo(*QRBand4, 0, 0.5, 95, {}, 8, report::Bold);
    w_Liquido1 = u::rotulo(*QRBand4, 95, 0.5, w - 95, {}, 8, report::Bold);
    w_Condensa = u::rotulo(*QRBand4, 0, 5, 40);
    w_TpConta = u::rotulo(*QRBand4, 40, 5, 20);
    w_TPPacote = u::rotulo(*QRBand4, 60, 5, 20);
    w_Pagina = u::rotulo(*QRBand4, 80, 5, 25);
    w_Usuario = u::rotulo(*QRBand4, 105, 5, w - 105);
    QRBand4->beforePrint = [this](report::Band&, bool&) {
        if (glosa_) {
            w_Liquido->caption = QStringLiteral("Total Geral   Valor Enviado: ") + u::reais(enviado_);
            w_Liquido1->caption = QStringLiteral("Valor Glosado: ") + u::reais(glosado_) +
                                  QStringLiteral("   Valor Representado: ") + u::reais(representado_);
        } else {
            w_Liquido->caption = QStringLiteral("(97) Total Página ") + u::dinheiro(pagina_);
            w_Liquido1->caption = QStringLiteral("(99) Total Geral ") + u::dinheiro(TotalGeral());
        }
        w_Condensa->caption = pedido_.condensa == Condensacao::Itens  ? QStringLiteral("* Itens Condensados")
                              : pedido_.condensa == Condensacao::Tudo ? QStringLiteral("* Tudo Condensado")
                                                                      : QString();
        w_TpConta->caption = pedido_.simplificada ? QStringLiteral("* Simpl.") : QStringLiteral("* Normal");
        w_TPPacote->caption = pedido_.pacote ? QStringLiteral("Pacote") : QString();
        w_Pagina->caption = QStringLiteral("Página ") + QString::number(pageNumber());
        // The user's APELIDO is preferred, with A_NOME when it is blank. The time is read for each
        // footer, so pages of one print may show different minutes.
        const QString apelido = impresso_internacao::texto(*Dados->Vendedor, "APELIDO").trimmed();
        w_Usuario->caption = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
                             QStringLiteral("  ") + (apelido.isEmpty() ? impresso_internacao::texto(*Dados->Vendedor, "A_NOME").trimmed() : apelido);
    };
    QRBand4->afterPrint = [this](report::Band&, bool impresso) {
        // A footer that was not printed keeps the running sum, so its values are not lost.
        if (!impresso)
            return;
        // The page totals are stored just outside the counting pass, so a page is not recorded
        // twice, while the running sum is cleared in both cases.
        if (!counting())
            totaisPagina_.push_back(pagina_);
        pagina_ = Currency();
    };
}

// Assembles the report once, from the constructor. The period band must exist before the fee and
// material bands, which are attached to it.
void TFicha_Interna2::monta()
{
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    // The orientation and margins have to be set before the content width is read, because the
    // column and label widths below are derived from it.
    if (glosa_)
        page.orientation = report::Orientation::Landscape;
    page.margins = {8, 8, 8, 8};
    const qreal w = page.contentWidth();
    montaCabecalho(w);
    montaAutorizacao(w);
    montaLeitos(w);
    montaPeriodos(w);
    montaHonorarios(w);
    montaMatMed();
    montaResumo(w);
    montaRodape(w);
    beforePrint = [this](report::Report&, bool&) {
        QRBand5->enabled = true;
        QRBand1->enabled = true;
        // Counters and page totals start afresh here, so printing again does not continue the item
        // numbers or add to the earlier page values.
        pagina_ = Currency();
        linhaNumero_ = 0;
        totaisPagina_.clear();
        periodo_ = 0;
        // The heading of the first page names the plan, so the first period's plan is made current
        // before printing begins. An account without periods leaves the plan where it was.
        if (!periodos_.empty())
            conta::PosicionaConvenio(*Dados, periodos_.front().convenio);
    };
    afterPrint = [this](report::Report&) {
        // Returns the shared plan to the one noted by Prepara, because the period handlers have
        // moved it. Zero means there was none to return to.
        if (convenioAntes_ > 0)
            conta::PosicionaConvenio(*Dados, convenioAntes_);
    };
}
