/*
 * Prints the fees of one attendance summed by professional, with a grand total at the end. Abre
 * only stores the attendance and the HONGLOSA value; the query runs in the report's beforePrint,
 * which also clears the total. Each detail row then adds its amount to total_, the summary band
 * prints it, and afterPrint closes the query. Abre must therefore be called before the print
 * starts, and the stored values serve every later run until the next call.
 */
#include "billing/extratos/xRelProdSimples.h"

#include "printing/xImpressoInternacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"

TRelProdSimples& TRelProdSimples::Instancia()
{
    return impresso_internacao::Mantido<TRelProdSimples>();
}

TRelProdSimples::TRelProdSimples()
{
    using impresso::rotuloArial;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    HonMedicoResumo = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // COALESCE keeps a null part from voiding the other: 150.00 plus null counts as 150.00. The
    // inner join leaves out fees whose professional has no MEDICOS row. ORDER BY 5 means the fifth
    // selected column, VALOR, smallest first, so a column inserted before it would change the
    // sort.
    HonMedicoResumo->sql().setLines(
        {QStringLiteral("SELECT MEDICOS.A_MEDICOS, MEDICOS.A_NOME, MEDICOS.CNPJ, MEDICOS.EMPRESA,"),
         QStringLiteral("SUM(COALESCE(H.PROCMED, 0) + COALESCE(H.FILMEMED, 0)) AS VALOR"),
         QStringLiteral("FROM HONORARIO(:CODIGOCPS, :HONGLOSA) H"),
         QStringLiteral("INNER JOIN MEDICOS ON (MEDICOS.A_MEDICOS = H.A_MEDICOS)"),
         QStringLiteral("WHERE H.TIPO < '4'"),
         QStringLiteral("GROUP BY MEDICOS.A_MEDICOS, MEDICOS.A_NOME, MEDICOS.CNPJ, MEDICOS.EMPRESA"),
         QStringLiteral("ORDER BY 5")});
    setDataSet(HonMedicoResumo);
    // Positions in this report are given directly in the page's own unit; only the detail band's
    // height goes through report::px.
    const qreal w = page.contentWidth();

    auto* cab = addBand(report::BandType::PageHeader, 52);
    cab->name = QStringLiteral("Cabecalho");
    Logo = cab->add<report::Picture>(QRectF(0, 0, 30, 24));
    const impresso::RotulosEmpresa empresa = impresso::criaRotulosEmpresa(*cab, QRectF(32, 0, w - 32, 26), 11);
    rotuloArial(*cab, QRectF(0, 28, w, 6), QStringLiteral("Honorários Profissional"), 12, report::Bold)->alignment =
        Qt::AlignHCenter;
    rotuloArial(*cab, QRectF(0, 36, 22, 4), QStringLiteral("Data:"), 8, report::Bold);
    rotuloArial(*cab, QRectF(22, 36, 6, 4), QStringLiteral("de"));
    w_Data1 = rotuloArial(*cab, QRectF(28, 36, 22, 4), QString());
    rotuloArial(*cab, QRectF(50, 36, 8, 4), QStringLiteral("até"));
    w_Data2 = rotuloArial(*cab, QRectF(58, 36, 22, 4), QString());
    rotuloArial(*cab, QRectF(0, 41, 22, 4), QStringLiteral("Profissional:"), 8, report::Bold);
    rotuloArial(*cab, QRectF(22, 41, 6, 4), QStringLiteral("de"));
    w_Medico1 = rotuloArial(*cab, QRectF(28, 41, 22, 4), QString());
    rotuloArial(*cab, QRectF(50, 41, 8, 4), QStringLiteral("até"));
    w_Medico2 = rotuloArial(*cab, QRectF(58, 41, 30, 4), QString());
    QRMemo1 = rotuloArial(*cab, QRectF(0, 46, w, 4), QString());
    // The label set is captured by value because the local variable is gone once the constructor
    // returns, while this runs at each page header.
    cab->beforePrint = [this, empresa](report::Band&, bool&) { impresso::preencheEmpresaELogo(*Dados, empresa, Logo); };

    auto* det = addBand(report::BandType::Detail, report::px(20));
    det->name = QStringLiteral("Detalhe");
    auto* codigo = rotuloArial(*det, QRectF(0, 0.5, 20, 4), QString());
    auto* nome = rotuloArial(*det, QRectF(22, 0.5, 120, 4), QString());
    auto* valor = rotuloArial(*det, QRectF(w - 40, 0.5, 40, 4), QString());
    valor->alignment = Qt::AlignRight;
    det->beforePrint = [this, codigo, nome, valor](report::Band& banda, bool&) {
        db::DataSet& q = *HonMedicoResumo;
        const util::Currency v = util::Currency::fromDouble(q.field(QStringLiteral("VALOR")).asFloat());
        // A sum of zero or less takes no room and counts nothing.
        if (v <= util::Currency()) {
            // The same band and labels serve all rows, so the captions are cleared as well;
            // otherwise the previous professional's text would remain in them.
            banda.height = 0;
            codigo->caption.clear();
            nome->caption.clear();
            valor->caption.clear();
            return;
        }
        // Restores the height that a skipped row set to 0; without it the rows after that one
        // would have no room either.
        banda.height = report::px(20);
        // Rounds before adding so that the total equals the sum of the printed amounts: two rows
        // of 10.004 print as 10.00 each and total 20.00, where the unrounded sum would give 20.01.
        total_ += v.roundedToCents();
        codigo->caption = q.field(QStringLiteral("A_MEDICOS")).asString();
        nome->caption = q.field(QStringLiteral("A_NOME")).asString().trimmed();
        valor->caption = v.roundedToCents().toBrazilian();
    };

    auto* sumario = addBand(report::BandType::Summary, 14);
    sumario->name = QStringLiteral("QRBand3");
    rotuloArial(*sumario, QRectF(0, 1, 40, 4), QStringLiteral("Total Geral"), 9, report::Bold);
    w_Total = rotuloArial(*sumario, QRectF(w - 50, 1, 50, 4), QString(), 9, report::Bold);
    w_Total->alignment = Qt::AlignRight;
    rotuloArial(*sumario, QRectF(0, 7, w, 4),
                QStringLiteral("Os valores neste relatório não incluem impostos descontados (Valor Bruto)"));
    // The caption is set as the band prints, because total_ is complete only after the last detail
    // row.
    sumario->beforePrint = [this](report::Band&, bool&) {
        w_Total->caption = QStringLiteral("R$ ") + total_.toBrazilian();
    };

    auto* rodape = addBand(report::BandType::PageFooter, 5);
    rodape->name = QStringLiteral("Rodape");
    const qreal x = impresso::rodapeDataHoraPagina(*rodape, 0, 40);
    // Fills the space between the date, time and page labels and the report name. With w = 190 and
    // x = 100 it is 60 wide and ends at 160, just before the name at 162.
    rotuloArial(*rodape, QRectF(x, 0.5, w - x - 30, 3.5), QStringLiteral("Relatório do TREVANO"), 7);
    rotuloArial(*rodape, QRectF(w - 28, 0.5, 28, 3.5), QStringLiteral("RelProdSimples"), 6)->alignment = Qt::AlignRight;

    // Every pass reads the account again: a print from the preview repeats the same total.
    beforePrint = [this](report::Report&, bool&) {
        total_ = {};
        // Closed first so that the new parameter values take effect when it opens again, even if
        // an earlier run left it open.
        HonMedicoResumo->close();
        HonMedicoResumo->param(QStringLiteral("CODIGOCPS")).setValue(codigocps_);
        HonMedicoResumo->param(QStringLiteral("HONGLOSA")).setValue(honglosa_);
        HonMedicoResumo->open();
    };
    afterPrint = [this](report::Report&) { HonMedicoResumo->close(); };
}

TRelProdSimples::~TRelProdSimples()
{
    // The data set is created with a plain new and held by a raw pointer, so this object has to
    // free it.
    delete HonMedicoResumo;
}

// Opens nothing itself: a changed value shows up only at the next run, when beforePrint binds both
// as parameters.
void TRelProdSimples::Abre(int codigocps, int honglosa)
{
    codigocps_ = codigocps;
    honglosa_ = honglosa;
}
