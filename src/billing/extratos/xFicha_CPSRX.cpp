/*
 * Prints the account of the attendance current in CPS1, with its service lines, its materials and
 * medicines, and a closing summary. The constructor builds the bands once through monta, and their
 * callbacks copy member texts into the labels while printing. Prepara fills those members, calling
 * compoe for the lines and the category totals, so it must run before output and again whenever
 * the record changes. It does not render. The row cursors share linhas_ and linha_ with the
 * callbacks, which is how a callback knows the line being printed.
 */
#include "billing/extratos/xFicha_CPSRX.h"

#include <QDateTime>

#include "billing/extratos/xBlocoTexto.h"
#include "billing/extratos/xBlocosAtendimento.h"
#include "printing/xImpressoInternacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"
#include "platform/util/BrFormat.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/xCursorLinhas.h"

using extrato::LinhaContaRX;
using util::Currency;

namespace {
namespace WS_UNIDADE {

QString doCampo(db::DataSet& ds, const char* nome)
{
    return impresso_internacao::texto(ds, nome).trimmed();
}

// Each 9 in the mask takes the next character of the code and any other mask character is copied.
// With 99.99.999-9, 00010014 becomes 00.01.001-4. The code must fill the mask exactly, otherwise
// it is returned unformatted.
QString mascaraRX(const QString& codigo, const char* mascara)
{
    QString r;
    int proximo = 0;
    for (const char* m = mascara; *m; ++m) {
        if (*m != '9') {
            r += QLatin1Char(*m);
            continue;
        }
        // A code too short for the mask, or empty, goes back as it came rather than half
        // formatted.
        if (proximo >= codigo.size())
            return codigo;
        r += codigo.at(proximo++);
    }
    // Characters left over mean the code is longer than the mask, and returning r would cut them
    // off.
    return proximo == codigo.size() ? r : codigo;
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_CPSRX::TFicha_CPSRX(TDados& d) : d_(d)
{
    monta();
}

TFicha_CPSRX::~TFicha_CPSRX() = default;

// Expects CPS1 and Convenio to stand on the records to print, as both are read where they are.
void TFicha_CPSRX::Prepara()
{
    namespace u = WS_UNIDADE;
    const extrato::BlocosAtendimento b = extrato::LeBlocosAtendimento(d_, false);
    blocos_ = extrato::LinhasDosBlocos(b);
    db::DataSet& cps = *d_.CPS1;
    const auto dia = [&](const char* c) { return impresso_internacao::data(cps, c); };
    // A null hour gives an empty text, so the heading does not show a midnight that was not
    // recorded.
    const QString hora = cps.field(QStringLiteral("A_HORA")).isNull()
                             ? QString()
                             : cps.field(QStringLiteral("A_HORA")).asDateTime().time().toString(QStringLiteral("hh:mm"));
    // The positions matter to the page header: entry 0 prints under the company name, entries 1
    // and 2 form the title block.
    cabecalho_ = {u::doCampo(cps, "A_NOME") + QStringLiteral("   CPS: ") + u::doCampo(cps, "CODIGOCPS") +
                      QStringLiteral("   Data: ") + dia("A_DATAFAT") + QStringLiteral("   Hora: ") + hora +
                      QStringLiteral("   Nascimento: ") + dia("NASC"),
                  QStringLiteral("Conta de Atendimento") + QStringLiteral("   Atendimento: ") + u::doCampo(cps, "CODIGOCPS"),
                  QStringLiteral("Entrada: ") + dia("A_DATAFAT") + u' ' + hora + QStringLiteral("   Saída: ") +
                      dia("DATASAIDA")};
    compoe();
    // The discount and the net value come from the attendance record and are not recalculated from
    // the lines, so they show what was stored.
    desconto_ = extrato::DinheiroConta(cps.field(QStringLiteral("DESCONTO")).asFloat());
    liquido_ = extrato::DinheiroConta(cps.field(QStringLiteral("LIQUIDO")).asFloat());
    // The responsible professional, its group and the user who opened the attendance, read
    // by key so that the shared user dataset stays on the logged-in user.
    db::Database& banco = *d_.conexoes().Fatura;
    db::Transaction* tr = d_.conexoes().TransFatura;
    QString medico, grupo;
    {
        // The left join keeps a professional who has no group. When no row is found both texts
        // stay empty and the footer still prints its labels.
        db::Statement q(banco, tr);
        q.setSql(QStringLiteral("SELECT FIRST 1 M.A_NOME, G.A_NOMEGRUPO FROM MEDICOS M LEFT JOIN GRUPOMED G ON G.A_GRUPOM = M.A_GRUPOM "
                                "WHERE M.A_MEDICOS = :M"));
        q.param(QStringLiteral("M")).setValue(cps.field(QStringLiteral("MEDRESP")).value());
        q.execute();
        if (q.next()) {
            medico = q.value(0).toString().trimmed();
            grupo = q.value(1).toString().trimmed();
        }
    }
    QString atendente;
    {
        db::Statement q(banco, tr);
        q.setSql(QStringLiteral("SELECT FIRST 1 APELIDO, A_NOME FROM USUARIOS WHERE CODIGO = :C"));
        q.param(QStringLiteral("C")).setValue(cps.field(QStringLiteral("CODIGO")).value());
        q.execute();
        // The nickname is preferred, and the full name is used when the nickname is null or blank.
        if (q.next())
            atendente = q.value(0).toString().trimmed().isEmpty() ? q.value(1).toString().trimmed()
                                                                  : q.value(0).toString().trimmed();
    }
    rodape_ = {QStringLiteral("Profissional Resp.: ") + medico + QStringLiteral("   Grupo Profissional: ") + grupo +
                   QStringLiteral("   Atendente: ") + atendente + QStringLiteral("   CID: ") + u::doCampo(cps, "A_CID"),
               QStringLiteral("Assinatura Faturamento ____________________        Ass. Triagem ____________________")};
}

void TFicha_CPSRX::compoe()
{
    namespace u = WS_UNIDADE;
    // Starting from an empty list lets Prepara run again without repeating the lines of the
    // previous account.
    linhas_.clear();
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    const int tipo = cps.field(QStringLiteral("CODIGOPLA")).asInteger();
    const int origem = cps.field(QStringLiteral("ORIGEM")).asInteger();
    const QString codemerg = u::doCampo(plano, "CODEMERG");
    const bool comCBHPM = plano.field(QStringLiteral("TABCBHPM")).asInteger() != 0;
    // One object handles the services and then the materials and medicines, since it gathers the
    // totals of both passes that are read at the end.
    extrato::LinhasConta linhas(extrato::LayoutConta::Simples, *d_.conexoes().Fatura, d_.conexoes().TransFatura);
    // The lines as they stand: the stored unit and quantity, the code in the plan's mask.
    linhas.servicos(*d_.CPS2, linhas_, [&](db::DataSet& itens, const extrato::ServicoConta& s, LinhaContaRX& l) {
        l.nome = u::doCampo(itens, "NOMEPROCEDIMENTO");
        l.unitario = u::doCampo(itens, "A_QUANTIDA");
        l.qtde = u::doCampo(itens, "QUANTIDADE");
        // The order of the tests decides the code. Service 00010014 under type 2 gives way to the
        // plan's CODEMERG if there is one, so a CODEMERG of 12345678 prints as 12.34.567-8. Next,
        // a plan with TABCBHPM set puts the group before the code, for type 1 or for type 3 with
        // an origin other than 2. Everything else gets the plain code in the shorter mask,
        // including type 3 with origin 2.
        if (s.codigoamb == QLatin1String("00010014") && tipo == 2 && !codemerg.isEmpty())
            l.codigo = u::mascaraRX(codemerg, "99.99.999-9");
        else if (comCBHPM && (tipo == 1 || (tipo == 3 && origem != 2)))
            l.codigo = u::mascaraRX(s.grupo + s.codigoamb, "9.99.99.999-9");
        else
            l.codigo = u::mascaraRX(s.codigoamb, "99.99.999-9");
        return s.valor;
    });

    const QString codmed = u::doCampo(plano, "CODMED"), codmat = u::doCampo(plano, "CODMAT");
    db::DataSet& mm = *d_.CPS3;
    if (!mm.active())
        mm.open();
    // The dataset is shared, so its position is kept here and restored after the loop, with linked
    // controls disabled meanwhile so that they do not follow the scan.
    const db::Bookmark ondeMM = mm.bookmark();
    mm.disableControls();
    for (mm.first(); !mm.eof(); mm.next()) {
        extrato::MatMedConta m;
        m.codigo = u::doCampo(mm, "A_CODAMB");
        m.total = mm.field(QStringLiteral("TOTAL")).asFloat();
        m.arredondado = Currency::cents(m.total);
        LinhaContaRX l;
        l.nome = u::doCampo(mm, "A_NOME");
        l.unitario = extrato::DinheiroConta(mm.field(QStringLiteral("UNITARIO")).asFloat());
        l.qtde = u::doCampo(mm, "QUANTIDADE");
        // Code 72140011 takes the plan's CODMED and any other code takes CODMAT, each falling back
        // to the item's own code when the plan has none. Just the printed code changes: m.codigo
        // keeps the stored one for matMed.
        if (m.codigo == QLatin1String("72140011"))
            l.codigo = codmed.isEmpty() ? m.codigo : codmed;
        else
            l.codigo = codmat.isEmpty() ? m.codigo : codmat;
        linhas.matMed(m, l, linhas_);
    }
    // The bookmark is checked first because there may be no valid position to return to.
    if (mm.bookmarkValid(ondeMM))
        mm.gotoBookmark(ondeMM);
    mm.enableControls();
    // Read after both passes, as earlier the totals would lack the materials and medicines.
    honorarios_ = linhas.totais().honorarios;
    taxas_ = linhas.totais().taxas;
    material_ = linhas.totais().material;
    medicamento_ = linhas.totais().medicamento;
}

// Runs once, from the constructor, before there is any data. Whatever depends on the account is
// therefore read inside the callbacks, at print time.
void TFicha_CPSRX::monta()
{
    namespace u = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {8, 8, 8, 8};
    const qreal w = page.contentWidth();

    auto* cab = addBand(report::BandType::PageHeader, 40);
    cab->name = QStringLiteral("QRBand1");
    auto* logo = cab->add<report::Picture>(QRectF(0, 12, 30, 14));
    logo->stretch = true;
    logo->keepRatio = true;
    const impresso::RotulosEmpresa empresa = impresso::criaRotulosEmpresa(*cab, QRectF(32, 10, w - 32, 22), 9);
    auto* linhasCab = extrato::BlocoTexto(*cab, w);
    // Stretching is turned off and the height fixed at 9, so the two lines end before the company
    // labels that start at 10. Those run to 32, and the title fills the rest of the band, from 32
    // to 40.
    linhasCab->autoStretch = false;
    linhasCab->geometry = QRectF(0, 0, w, 9);
    auto* titulo = cab->add<report::Memo>(QRectF(0, 32, w, 8));
    titulo->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    // The label pointers are captured by value because these local variables are gone by the time
    // the band prints.
    cab->beforePrint = [=, this](report::Band&, bool&) {
        impresso::preencheEmpresaELogo(d_, empresa, logo);
        linhasCab->lines = {impresso_internacao::texto(*d_.Empresas, "RAZAOSOCIAL").trimmed(), cabecalho_.value(0)};
        titulo->lines = {cabecalho_.value(1), cabecalho_.value(2)};
    };

    auto* mestre = addBand(report::BandType::Detail, 6);
    mestre->name = QStringLiteral("QRBand2");
    // The master band steps over umaLinha_ and carries the text blocks, and the item lines hang
    // from it as a sub-detail.
    setRows(std::make_unique<CursorDeLinhas<int>>(umaLinha_, mestre_));
    auto* blocos = extrato::BlocoTexto(*mestre, w);
    mestre->beforePrint = [this, blocos](report::Band&, bool&) { blocos->lines = blocos_; };

    auto* det = addSubDetail(px(18), mestre);
    det->name = QStringLiteral("SubDetServ");
    det->printIfEmpty = false;
    det->setRows(std::make_unique<CursorDeLinhas<LinhaContaRX>>(linhas_, linha_));
    auto* colunas = det->addHeader(5);
    // These offsets place both the titles and the cells, which keeps them aligned. Their order
    // must also match the array of texts in the callback below.
    const std::pair<qreal, const char*> titulos[] = {{0, "Item"},       {10, "Cod. AMB"},  {34, "Descrição do Procedimento/Serviço"},
                                                     {140, "Unitário"}, {160, "Quant."},   {175, "Total do Item"}};
    for (const auto& [x, t] : titulos)
        extrato::CelulaLinha(*colunas, x, x == 34 ? 100 : 20, QString::fromUtf8(t), report::Bold);
    report::Label* c[6];
    // The widths stop short of the next column: the description ends at 34 + 104 = 138, before
    // 140, and the unit at 140 + 18 = 158, before 160. The last cell runs to the right margin.
    for (int k = 0; k < 6; ++k)
        c[k] = extrato::CelulaLinha(*det, titulos[k].first, k == 2 ? 104 : (k == 5 ? w - 175 : 18), {}, 0,
                           k >= 3 ? Qt::AlignRight : Qt::AlignLeft);
    det->beforePrint = [=, this](report::Band&, bool&) {
        // The cursor moves linha_, so this index is the line about to print.
        const LinhaContaRX& l = linhas_[linha_];
        const QString t[6] = {l.item, l.codigo, l.nome, l.unitario, l.qtde, l.valor};
        for (int k = 0; k < 6; ++k)
            c[k]->caption = t[k];
    };

    auto* resumo = addBand(report::BandType::Summary, 6);
    resumo->name = QStringLiteral("QRBand4");
    auto* textoResumo = extrato::CelulaLinha(*resumo, 0, w);
    // The four category totals are formatted here, while the discount and the net value are
    // already text. The figure after Total is the stored net value, not a sum of the others.
    resumo->beforePrint = [this, textoResumo](report::Band&, bool&) {
        textoResumo->caption = QStringLiteral("Honorários: ") + honorarios_.toBrazilian(2) + QStringLiteral("   Med.: ") +
                               medicamento_.toBrazilian(2) + QStringLiteral("   Mat.: ") + material_.toBrazilian(2) +
                               QStringLiteral("   Taxas: ") + taxas_.toBrazilian(2) + QStringLiteral("   Desconto: ") +
                               desconto_ + QStringLiteral("   Total: ") + liquido_;
    };

    auto* rodape = addBand(report::BandType::PageFooter, 16);
    rodape->name = QStringLiteral("QRBand3");
    auto* linhasRodape = extrato::BlocoTexto(*rodape, w);
    // The fixed height of 8 keeps the two footer lines clear of the date line, which starts at
    // 8.5.
    linhasRodape->autoStretch = false;
    linhasRodape->geometry = QRectF(0, 0, w, 8);
    auto* data = impresso::rotuloArial(*rodape, QRectF(0, 8.5, w, 3.6), {}, 6);
    impresso::rotuloArial(*rodape, QRectF(0, 12, w, 3.6), QStringLiteral("Gerado por: TREVANO"), 5.5)->alignment =
        Qt::AlignHCenter;
    rodape->beforePrint = [=, this](report::Band&, bool&) {
        linhasRodape->lines = rodape_;
        // The clock is read each time the footer prints, so the minute can differ between pages of
        // a long account.
        const QDateTime agora = QDateTime::currentDateTime();
        data->caption = QStringLiteral("Data: ") + agora.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   Hora: ") +
                        agora.toString(QStringLiteral("hh:mm")) + QStringLiteral("   Página: ") +
                        QString::number(pageNumber()) + QStringLiteral("   Ficha_CPSRX");
    };
    // Both cursor positions return to the first row before each output, so printing after a
    // preview starts from the top again.
    beforePrint = [this](report::Report&, bool&) { mestre_ = linha_ = 0; };
}
