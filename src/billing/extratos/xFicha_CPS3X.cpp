/*
 * Composes and prints a landscape account statement that sets the CBHPM value of each service
 * beside the billed one, followed by the materials and medicines. The constructor builds the bands
 * once. For each output Prepara then places the plan and the patient, creates the valuation and
 * fills the title texts, the lines and the totals. The band handlers only read those results,
 * following the shared index linha_, and add up two page subtotals, billed and CBHPM.
 * MostraFaturado and the w_TipoCPS caption have to be set before printing, and Concluido goes last
 * because it clears that caption and drops the valuation.
 */
#include "billing/extratos/xFicha_CPS3X.h"
#include "core/xRotinasTexto.h"

#include <QDateTime>
#include <algorithm>
#include <map>

#include "billing/extratos/xBlocoTexto.h"
#include "printing/xImpressoInternacao.h"
#include "core/xParametros.h"
#include "core/xPrecoMatMed.h"
#include "core/xRotinasDatas.h"
#include "data/xConselhoSolicitante.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/util/BrFormat.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/xCursorLinhas.h"

using extrato::LinhaComparativa;
using util::Currency;

namespace {
namespace WS_UNIDADE {

// Trimmed so that a padded column still equals a literal such as "S", and one holding only blanks
// counts as empty.
QString campo(db::DataSet& ds, const char* nome)
{
    return impresso_internacao::texto(ds, nome).trimmed();
}

// An exact match on the unmasked code, so pass it trimmed and before MascaraConta. On these two
// codes hang the specialty after the name and the exchange for the plan's emergency code.
bool consultaComparativo(const QString& c)
{
    return c == QLatin1String("00010014") || c == QLatin1String("00010022");
}

// One row of CPS3 together with its product's billing code. `grupo` decides the order and whether
// the row counts as medicine or material; the code that prints may be another.
struct LinhaMatMedComparativa {
    int codigomm = 0;
    QString grupo, nome, laboratorio;
    QString data;
    double quantidade = 0, total = 0;
};

}  // namespace WS_UNIDADE
}  // namespace

// Building the bands here makes w_TipoCPS available to the opener as soon as the object exists.
TFicha_CPS3X::TFicha_CPS3X(TDados& d) : d_(d)
{
    monta();
}

TFicha_CPS3X::~TFicha_CPS3X() = default;

// Tag 2 hides the billed side and other values show it. ms1_ holds both the captions and the cells
// of those columns, so they go together, while the summary and the footer test faturado_ as they
// print. The billed amounts are still computed and recorded when hidden.
void TFicha_CPS3X::MostraFaturado(int tag)
{
    faturado_ = tag != 2;
    for (report::Label* l : ms1_)
        l->enabled = faturado_;
}

// Clearing the caption keeps the next statement from being taken for an internal one by the
// footer. The lines and totals stay readable; only the valuation goes, and Prepara makes a new one
// before compoe needs it.
void TFicha_CPS3X::Concluido()
{
    w_TipoCPS->caption.clear();
    valoracao_.reset();
}

// The order matters: the plan's row is needed for the CBHPM settings, those for the valuation, and
// the valuation for compoe. It moves the shared Convenio data set and leaves it on the
// attendance's plan.
void TFicha_CPS3X::Prepara()
{
    namespace u = WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    if (!plano.active())
        plano.open();
    plano.locate(QStringLiteral("CONVENIO"), cps.field(QStringLiteral("CONVENIO")).value());
    // Has to come before the patient's birth date, sex, holder and identity are read from Paciente
    // below.
    d_.FixaPaciente(u::campo(cps, "CODIGOPAC"));
    const extrato::PlanoCBHPM p = extrato::PlanoCBHPMDoConvenio(plano, *d_.conexoes().Fatura, d_.conexoes().TransFatura);
    // Made anew for each output because it is tied to the settings of this attendance's plan.
    valoracao_ = std::make_unique<extrato::ValoracaoCBHPM>(*d_.conexoes().Fatura, d_.conexoes().TransFatura, p,
                                                           extrato::ValoracaoCBHPM::ConsultasComparativo());
    compoe();

    db::DataSet& emp = *d_.Empresas;
    db::DataSet& pac = *d_.Paciente;
    const QDate nasc = pac.field(QStringLiteral("NASC")).asDate();
    const QDate datafat = cps.field(QStringLiteral("A_DATAFAT")).asDate();
    const QString principal = u::campo(cps, "PRINCIPAL");
    QString codigoPrincipal = extrato::MascaraConta(principal);
    // A consultation in an attendance with CODIGOPLA 2 prints the plan's CODEMERG, if there is
    // one. So 00010014 is replaced under 2 but stays, masked, under 1 or when CODEMERG is blank.
    // compoe applies the same rule to the lines, so change both together.
    if (u::consultaComparativo(principal) && cps.field(QStringLiteral("CODIGOPLA")).asInteger() == 2 &&
        !u::campo(plano, "CODEMERG").isEmpty())
        codigoPrincipal = extrato::MascaraConta(u::campo(plano, "CODEMERG"));
    QString servicoPrincipal;
    if (!principal.isEmpty())
        for (const char* tabela : {"TABHON", "TABTAXA"}) {
            // The fee table is tried first and the tax table only if no name was found. A table
            // that is null in the plan is skipped. The search uses the attendance's own code, not
            // the emergency one that may print beside the name.
            const QVariant t = plano.field(QString::fromLatin1(tabela)).value();
            if (t.isNull() || !servicoPrincipal.isEmpty())
                continue;
            servicoPrincipal = db::scalar(*d_.conexoes().Fatura,
                                          QStringLiteral("SELECT FIRST 1 A_NOME FROM SERVICOS WHERE A_CODAMB = :C AND TABELA = :T"),
                                          {{QStringLiteral("C"), principal}, {QStringLiteral("T"), t}},
                                          d_.conexoes().TransFatura)
                                   .toString()
                                   .trimmed();
        }
    QString responsavel, conselho;
    {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT FIRST 1 A_NOME, A_CREMEB, UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :M"));
        q.param(QStringLiteral("M")).setValue(cps.field(QStringLiteral("MEDRESP")).value());
        q.execute();
        // With no matching professional both texts stay blank; building the council text outside
        // this test would print a lone " / ".
        if (q.next()) {
            responsavel = q.value(0).toString().trimmed();
            conselho = q.value(1).toString().trimmed() + QStringLiteral(" / ") + q.value(2).toString().trimmed();
        }
    }
    const QString assinatura = u::campo(emp, "ASSINATURA") == QLatin1String("S") ? u::campo(emp, "RAZAOSOCIAL") : QString();
    const auto dia = [&](const char* c) { return impresso_internacao::data(cps, c); };
    // One entry for each printed line, stored as finished text, so moving the data sets afterwards
    // does not change the title. Age is counted at A_DATAFAT, not today, and an invalid birth date
    // leaves both the date and the age blank.
    titulo_ = {
        QStringLiteral("AUTORIZAÇÃO DE PAGAMENTO E CONTA DE SERVIÇOS MÉDICO/HOSPITALARES"),
        QStringLiteral("Convênio: ") + u::campo(plano, "A_NOME") + QStringLiteral("   Documento: ") + u::campo(cps, "CODIGOCPS") +
            QStringLiteral("   Prestador: ") + u::campo(emp, "RAZAOSOCIAL") + QStringLiteral("   Código: ") +
            u::campo(plano, "CODCRED"),
        QStringLiteral("Paciente: ") + u::campo(cps, "CODIGOPAC") + QStringLiteral(" - ") + u::campo(cps, "A_NOME") +
            QStringLiteral("   Tipo: ") + u::campo(cps, "CODIGOPLA") + QStringLiteral("   Cartão: ") +
            u::campo(cps, "MATRICULA") + QStringLiteral("   Sexo: ") + u::campo(pac, "SEXO") +
            QStringLiteral("   Nascimento: ") + (nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
            QStringLiteral("   Idade: ") + (nasc.isValid() ? QString::number(IdadeAnos(datafat, nasc)) : QString()),
        QStringLiteral("Titular: ") + u::campo(pac, "SEGURADO") + QStringLiteral("   Validade: ") + dia("A_VALIDADE") +
            QStringLiteral("   Validade da guia: ") + dia("VALIDGUIA") + QStringLiteral("   Local: ") +
            u::campo(cps, "LOCALGUIA") + QStringLiteral("   Autorização: ") + u::campo(cps, "AUTORIZA") + u' ' +
            dia("DATAAUTORIZA"),
        QStringLiteral("[   ] 1 - Quarto Individual  [   ] 2 - Enfermaria 2 Leitos  [   ] 3 - Enfermaria 3 ou + Leitos  "
                       "[   ] 4 - Apartamento  [ X ] 5 - Consultório (Ambulatório, SADT)"),
        QStringLiteral("[   ] 6 - Clínico  [   ] 7 - Cirúrgico  [   ] 8 - Maternidade/Pré-Natal  [   ] 9 - Acid. Trabalho  "
                       "[   ] 11 - Med. Operacional"),
        QStringLiteral("EXIJA APRESENTAÇÃO DO CARTÃO DE IDENTIFICAÇÃO, ONDE ESTARÁ INDICADO O PRAZO DA VALIDADE."),
        QStringLiteral("NO CASO DO PLANO INDIVIDUAL, DEVERÁ O PACIENTE COMPROVAR O PAGAMENTO DA MENSALIDADE."),
        QStringLiteral("Registro: ") + u::campo(cps, "CODIGOPAC") + QStringLiteral("   Entrada: ") + dia("A_DATAFAT") +
            QStringLiteral("   Saída: ") + dia("DATASAIDA") + QStringLiteral("   Atendimento: ") + dia("A_DATA") +
            QStringLiteral("   Faturamento: ") + dia("A_DATA") + QStringLiteral(" a ") + dia("A_DATA") +
            QStringLiteral("   Identidade: ") + u::campo(pac, "IDENTIDADE"),
        QStringLiteral("Solicitante: ") + dia("SOLDATA") + QStringLiteral("   CPF/CNPJ: ") + u::campo(cps, "SOLCNPJ") +
            QStringLiteral("   Conselho: ") + u::campo(cps, "SOLCREMEB") + u' ' +
            ConselhoSolicitante(u::campo(cps, "SOLTIPO"), ApresentacaoConselho::SiglaUF) + QStringLiteral("   Guia: ") +
            u::campo(cps, "A_GUIA"),
        QStringLiteral("Serviço Principal: ") + servicoPrincipal + QStringLiteral("   Código: ") + codigoPrincipal +
            QStringLiteral("   CID: ") + u::campo(cps, "A_CID"),
        QStringLiteral("Profissional Responsável: ") + responsavel + QStringLiteral("   ") + conselho +
            QStringLiteral("   ") + assinatura,
    };
}

// Fills linhas_ with the services first and the materials and medicines after them, then takes the
// totals. It relies on Prepara having placed the plan and created valoracao_, which it uses
// without a test.
void TFicha_CPS3X::compoe()
{
    namespace u = WS_UNIDADE;
    // Prepara can run more than once on the same object; without this the lines of the earlier
    // statement would stay in front.
    linhas_.clear();
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    db::Database& banco = *d_.conexoes().Fatura;
    db::Transaction* tr = d_.conexoes().TransFatura;
    const bool emergencia = cps.field(QStringLiteral("CODIGOPLA")).asInteger() == 2;
    const QString codemerg = u::campo(plano, "CODEMERG");
    QString especialidade;
    // The specialty is looked up only for plans that ask for it. Left blank, it also switches off
    // the suffix on consultation names below.
    if (u::campo(plano, "ESPECIALIDADE") == QLatin1String("S"))
        especialidade = db::scalar(banco, QStringLiteral("SELECT FIRST 1 NOME FROM ESPECIALIDADE WHERE CODESP = :C"),
                                   {{QStringLiteral("C"), u::campo(cps, "ESPECIALIDADE")}}, tr)
                            .toString()
                            .trimmed();
    // The same object takes the services and the materials, so the totals read at the end cover
    // both.
    extrato::LinhasConta linhas(extrato::LayoutConta::Comparativo, banco, tr);
    // Each service line beside its CBHPM code and value.
    linhas.servicos(*d_.CPS2, linhas_, [&](db::DataSet& itens, const extrato::ServicoConta& s, LinhaComparativa& l) {
        // The translation is kept because it serves twice: its text is the printed CBHPM code and
        // the whole of it goes to Valor, so code and value come from the same match.
        const extrato::TraducaoCBHPM t = valoracao_->Traduz(s.codigoamb, s.tipo);
        l.codigoCBHPM = t.texto;
        l.nome = u::campo(itens, "NOMEPROCEDIMENTO");
        if (u::consultaComparativo(s.codigoamb) && !especialidade.isEmpty())
            l.nome += QStringLiteral(" (") + especialidade + u')';
        // The emergency code replaces only what is printed. Translation and valuation still use
        // s.codigoamb, so the CBHPM side does not depend on this choice.
        l.codigo = u::consultaComparativo(s.codigoamb) && emergencia && !codemerg.isEmpty()
                       ? extrato::MascaraConta(codemerg)
                       : extrato::MascaraConta(s.codigoamb);
        const double cbhpm = valoracao_->Valor({s.codigoamb, s.tipo, u::campo(itens, "DHE"), s.valor, s.quantidade}, t);
        l.data = impresso_internacao::data(itens, "DATA");
        l.valorCBHPM = extrato::DinheiroConta(cbhpm);
        // The unit value is derived from the line's total: 150,00 for 3 gives 50,00. A quantity of
        // zero or less leaves it blank, which also avoids dividing by zero.
        l.unitarioCBHPM = s.quantidade > 0 ? extrato::DinheiroConta(cbhpm / s.quantidade) : QString();
        // Turned into cents line by line, so the page subtotal adds amounts in cents and not raw
        // fractions.
        l.subtotalCBHPM = Currency::cents(cbhpm);
        // The billed value is handed back as the callback's result, while the CBHPM amounts travel
        // in `l`.
        return s.valor;
    });

    // The mat/med rows as the opener filtered them, in product-code then name order.
    std::vector<u::LinhaMatMedComparativa> mm;
    db::DataSet& cps3 = *d_.CPS3;
    if (!cps3.active())
        cps3.open();
    // Remembers the billing code of each product, so 40 rows of 5 products cost 5 queries. A
    // product without a code is remembered as well, with an empty text.
    std::map<int, QString> grupos;
    // CPS3 is shared with the rest of the program: its row is noted and its controls are held
    // still while the loop runs through it.
    const db::Bookmark ondeMM = cps3.bookmark();
    cps3.disableControls();
    for (cps3.first(); !cps3.eof(); cps3.next()) {
        u::LinhaMatMedComparativa m;
        m.codigomm = cps3.field(QStringLiteral("CODIGOMM")).asInteger();
        auto g = grupos.find(m.codigomm);
        if (g == grupos.end())
            g = grupos
                    .emplace(m.codigomm, db::scalar(banco, QStringLiteral("SELECT A_CODAMB FROM MATMED WHERE CODIGOMM = :C"),
                                                    {{QStringLiteral("C"), m.codigomm}}, tr)
                                             .toString()
                                             .trimmed())
                    .first;
        m.grupo = g->second;
        m.nome = u::campo(cps3, "A_NOME");
        m.laboratorio = u::campo(cps3, "A_LABO");
        m.data = impresso_internacao::data(cps3, "DATA");
        m.quantidade = cps3.field(QStringLiteral("QUANTIDADE")).asFloat();
        m.total = cps3.field(QStringLiteral("TOTAL")).asFloat();
        mm.push_back(m);
    }
    // The mark is tested first because there may be no row to return to, as when the data set is
    // empty. The controls are released only after the move back.
    if (cps3.bookmarkValid(ondeMM))
        cps3.gotoBookmark(ondeMM);
    cps3.enableControls();
    // Brings the rows of one billing code together, by name within it: B/x, A/z, A/y become A/y,
    // A/z, B/x. Being stable, it leaves rows with equal code and name in the order CPS3 gave them.
    std::stable_sort(mm.begin(), mm.end(), [](const auto& a, const auto& b) {
        return a.grupo != b.grupo ? a.grupo < b.grupo : a.nome < b.nome;
    });
    const QString codmed = u::campo(plano, "CODMED"), codmat = u::campo(plano, "CODMAT");
    QString generico;
    BuscaParametro(QStringLiteral("ImprimirNomeGenerico"), generico);
    // Both the plan and the general parameter must say "S"; either one alone keeps the names
    // stored in the rows.
    const bool nomeGenerico = u::campo(plano, "PAGTGENERICO") == QLatin1String("S") && generico.trimmed() == QLatin1String("S");
    for (const u::LinhaMatMedComparativa& m : mm) {
        LinhaComparativa l;
        const bool medicamento = linhas.regras().medicamento(m.grupo);
        // The plan may impose one code for all medicines and another for all materials; when that
        // one is blank the product's own is printed. The kind is judged by the product's own code,
        // before any exchange.
        const QString codigo = medicamento ? (codmed.isEmpty() ? m.grupo : codmed) : (codmat.isEmpty() ? m.grupo : codmat);
        l.codigo = extrato::MascaraConta(codigo);
        QString nome = nomeGenerico ? NomeBrasindice(banco, m.codigomm, QStringLiteral("N"), QStringLiteral("N")).trimmed()
                                    : QString();
        // Reached when generic names are off or none was found. Only this stored name can take the
        // laboratory, and the company sets that separately for medicines and for materials.
        if (nome.isEmpty()) {
            nome = m.nome;
            if (u::campo(*d_.Empresas, medicamento ? "MARCAMED" : "MARCAMAT") == QLatin1String("S"))
                nome += QStringLiteral(", ") + m.laboratorio;
        }
        l.nome = nome;
        l.data = m.data;
        // Passes the product's own group, not the code chosen for printing, so a code imposed by
        // the plan does not change how the row is classed. The raw total goes along with its value
        // in cents.
        linhas.matMed({m.grupo, m.quantidade, m.total, Currency::cents(m.total)}, l, linhas_);
    }
    // Read only now, after the last line has been added; the summary and the footer print from
    // this copy.
    totais_ = linhas.totais();
}

// Lays out the bands once, with handlers that read the members at print time. Landscape A4 with
// margins of 8 gives a width of 281, which the last column fills exactly: 257 + 24.
void TFicha_CPS3X::monta()
{
    namespace u = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {8, 8, 8, 8};
    previewMinimizeButton = false;
    const qreal w = page.contentWidth();

    auto* titulo = addBand(report::BandType::Title, 10);
    titulo->name = QStringLiteral("Band_Titulo");
    auto* bloco = extrato::BlocoTexto(*titulo, w);
    // Assigned at print time because titulo_ is still empty when the constructor calls this
    // method.
    titulo->beforePrint = [this, bloco](report::Band&, bool&) { bloco->lines = titulo_; };

    auto* colunas = addBand(report::BandType::ColumnHeader, 5);
    colunas->name = QStringLiteral("QRBand1");
    struct Coluna {
        qreal x, largura;
        const char* texto;
        bool faturado;
    };
    // The order is a contract with `textos` in the detail handler, which is matched by index. A
    // new column needs an entry in both, as well as a larger count in the arrays and loops below.
    static const Coluna cols[] = {{0, 8, "Item", false},           {9, 22, "Código CBHPM", false},
                                  {32, 110, "Descrição do Serviço / Procedimento", false},
                                  {143, 18, "Data", false},         {162, 10, "Qtde", false},
                                  {173, 20, "Unitário CBHPM", false}, {194, 20, "Total CBHPM", false},
                                  {215, 20, "Código", true},        {236, 20, "Unitário", true},
                                  {257, 24, "Total", true}};
    for (const Coluna& c : cols) {
        auto* l = extrato::CelulaLinha(*colunas, c.x, c.largura, QString::fromUtf8(c.texto), report::Bold);
        if (c.faturado)
            ms1_.push_back(l);
    }

    auto* mestre = addBand(report::BandType::Detail, 0);
    // A single row drives the report, so the sub-detail walks linhas_ exactly once for each
    // output.
    setRows(std::make_unique<CursorDeLinhas<int>>(umaLinha_, mestre_));
    auto* det = addSubDetail(px(18), mestre);
    det->name = QStringLiteral("SubDetServ");
    det->printIfEmpty = false;
    det->setRows(std::make_unique<CursorDeLinhas<LinhaComparativa>>(linhas_, linha_));
    auto* cabecalho = extrato::CelulaLinha(*det, 0, 90, {}, report::Bold);
    report::Label* campos[10];
    for (int k = 0; k < 10; ++k) {
        // Quantities and amounts align right. Index 7 is the billed code, a text in the midst of
        // the amounts, so it stays on the left.
        const bool direita = k >= 4 && k != 7;
        campos[k] = extrato::CelulaLinha(*det, cols[k].x, cols[k].largura, {}, 0, direita ? Qt::AlignRight : Qt::AlignLeft);
        if (cols[k].faturado)
            ms1_.push_back(campos[k]);
    }
    // Height, heading and column position are set again for each row, as the same labels serve
    // them all. A line with a heading takes 38 px with its columns at 20 px; another takes 18 px
    // with them at the top.
    det->beforePrint = [=, this](report::Band& banda, bool&) {
        const LinhaComparativa& l = linhas_[linha_];
        const bool comCabecalho = !l.cabecalho.isEmpty();
        banda.height = px(comCabecalho ? 38 : 18);
        cabecalho->caption = l.cabecalho;
        const QString textos[10] = {l.item, l.codigoCBHPM, l.nome, l.data, l.qtde, l.unitarioCBHPM, l.valorCBHPM,
                                    l.codigo, l.unitario, l.valor};
        for (int k = 0; k < 10; ++k) {
            campos[k]->geometry.moveTop(comCabecalho ? px(20) : 0.3);
            campos[k]->caption = textos[k];
        }
    };
    // Both sums grow even when the billed columns are hidden, so totaisPagina_ holds the two
    // values in either case. A line that did not print is left for the page where it does.
    det->afterPrint = [this](report::Band&, bool impresso) {
        if (!impresso)
            return;
        pagina_ += linhas_[linha_].subtotal;
        paginaCBHPM_ += linhas_[linha_].subtotalCBHPM;
    };

    auto* resumo = addBand(report::BandType::Summary, 6);
    resumo->name = QStringLiteral("QRBand2");
    auto* textoResumo = extrato::CelulaLinha(*resumo, 0, w);
    // Fees and taxes appear in both versions, the billed ones only while that side is shown.
    // Materials and medicines have a single amount and print once.
    resumo->beforePrint = [this, textoResumo](report::Band&, bool&) {
        QString t;
        if (faturado_)
            t = QStringLiteral("Honorários: ") + totais_.honorarios.toBrazilian(2) + QStringLiteral("   Taxas: ") +
                totais_.taxas.toBrazilian(2) + QStringLiteral("   ");
        t += QStringLiteral("Honorários CBHPM: ") + totais_.honorariosCBHPM.toBrazilian(2) + QStringLiteral("   Taxas CBHPM: ") +
             totais_.taxasCBHPM.toBrazilian(2) + QStringLiteral("   Mat.: ") + totais_.material.toBrazilian(2) +
             QStringLiteral("   Med.: ") + totais_.medicamento.toBrazilian(2);
        textoResumo->caption = t;
    };

    auto* rodape = addBand(report::BandType::PageFooter, 18);
    rodape->name = QStringLiteral("QRBand4");
    impresso::rotuloArial(*rodape, QRectF(0, 0.5, w, 3.6),
                          QStringLiteral("Código da Posição: 0 - Cirurgião/Clinico, 1 - Assistente, 2 - 2º Assistente, "
                                         "3 - 3º Assistente, 4 - Instrumentador, 5 - Anestesiologista, 6 - Consultor"),
                          5.5);
    w_TipoCPS = impresso::rotuloArial(*rodape, QRectF(0, 4.5, 60, 3.6), {}, 7, report::Bold);
    w_TipoCPS->name = QStringLiteral("w_TipoCPS");
    auto* l97 = impresso::rotuloArial(*rodape, QRectF(100, 4.5, w - 100, 3.6), {}, 7, report::Bold);
    impresso::rotuloArial(*rodape, QRectF(100, 8.5, 60, 3.6), QStringLiteral("(98) Total Anexo"), 7, report::Bold);
    auto* l99 = impresso::rotuloArial(*rodape, QRectF(100, 12.5, w - 100, 3.6), {}, 7, report::Bold);
    rodape->beforePrint = [this, l97, l99](report::Band&, bool&) {
        // The caption is compared exactly, apart from blanks at the ends. It is read for each
        // footer, so it must stay set until the output ends.
        const bool interno = w_TipoCPS->caption.trimmed() == QLatin1String("CPS de Procedimento");
        // Replaces the page and the grand totals, billed and CBHPM alike, with the internal-use
        // text. The sums behind them are not changed.
        const auto mostra = [&](const Currency& c) { return interno ? QStringLiteral("USO INTERNO") : c.toBrazilian(2); };
        l97->caption = QStringLiteral("(97) Total Informado(1)   ") +
                       (faturado_ ? QStringLiteral("Faturado: ") + mostra(pagina_) + QStringLiteral("   ") : QString()) +
                       QStringLiteral("CBHPM: ") + mostra(paginaCBHPM_);
        l99->caption = QStringLiteral("(99) Total Geral   ") +
                       (faturado_ ? QStringLiteral("Faturado: ") + mostra(totais_.total) + QStringLiteral("   ") : QString()) +
                       QStringLiteral("CBHPM: ") + mostra(totais_.totalCBHPM);
    };
    rodape->afterPrint = [this](report::Band&, bool impresso) {
        if (!impresso)
            return;
        // Pages are recorded only in the pass that really prints, as pairs with the billed
        // subtotal first and the CBHPM one second. The reset after it applies to both passes.
        if (!counting())
            totaisPagina_.emplace_back(pagina_, paginaCBHPM_);
        pagina_ = paginaCBHPM_ = Currency();
    };
    // Starts a repeated output with empty subtotals and the cursors on the first row. The lines
    // and totals of the last Prepara are left as they are.
    beforePrint = [this](report::Report&, bool&) {
        pagina_ = paginaCBHPM_ = Currency();
        totaisPagina_.clear();
        mestre_ = linha_ = 0;
    };
}
