/*
 * Prints a patient's measurements as a table followed by bar charts, one strip for each kind of
 * measurement. The constructor lays out the bands once with empty captions; Abre then loads the
 * rows, writes the patient line and sizes the chart, so it has to succeed before the report is
 * shown. The vector medidas_ feeds both halves: the detail band reads it through atual_, and
 * GraficoDasMedidas draws it into one image. The order given by the query carries through to both
 * table and bars.
 */
#include "consultation/xCrtl_Enfermagem.h"

#include <QPainter>
#include <algorithm>

#include "data/xDados.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"
#include "printing/sheets/xBlocosFicha.h"
#include "printing/xCabecalhoInstituicao.h"
#include "printing/xCursorLinhas.h"

namespace {

// Sizes in image pixels, not page units; the picture is scaled to the page later. Three kinds of
// measurement give an image of 1400 by 600.
constexpr int kLarguraGrafico = 1400;
constexpr int kAlturaFaixa = 200;

}  // namespace

TCrtl_Enfermagem::TCrtl_Enfermagem()
{
    using report::px;
    title = QStringLiteral("Controle do Paciente");
    const qreal largura = page.contentWidth();
    report::Band* topo = CabecalhoEscalas(*this, QStringLiteral("CONTROLE DO PACIENTE"));
    // Makes the shared heading taller so that the patient line placed at px(102) has room.
    topo->height += px(16);
    w_Paciente = topo->addLabel(QRectF(0, px(102), largura, px(14)), QString());
    w_Paciente->name = QStringLiteral("w_Paciente");

    report::Band* titulos = addBand(report::BandType::ColumnHeader, px(16));
    // The same positions serve the titles and the detail labels, which keeps the columns aligned.
    // The widths leave a gap of 2 units: the second column starts at 120, is 208 wide and ends at
    // 328, before the third at 330. The last column takes the rest of the page.
    const qreal x[] = {0, px(120), px(330), px(420)};
    const qreal w[] = {px(118), px(208), px(88), largura - px(420)};
    const char* const rotulos[] = {"Data/Hora", "Tipo", "Valor", "Observação"};
    for (int i = 0; i < 4; ++i) {
        auto* l = titulos->addLabel(QRectF(x[i], 0, w[i], px(14)), QString::fromUtf8(rotulos[i]));
        l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    }

    setRows(std::make_unique<CursorDeLinhas<Medida>>(medidas_, atual_));
    report::Band* linha = addBand(report::BandType::Detail, px(14));
    DataHora = linha->addLabel(QRectF(x[0], 0, w[0], px(13)), QString());
    Tipo = linha->addLabel(QRectF(x[1], 0, w[1], px(13)), QString());
    Valor = linha->addLabel(QRectF(x[2], 0, w[2], px(13)), QString());
    Observacao = linha->addLabel(QRectF(x[3], 0, w[3], px(13)), QString());
    linha->beforePrint = [this](report::Band&, bool& imprime) {
        // Guards the index below: with no rows, or past the last one, the band is skipped instead
        // of reading outside the vector.
        imprime = atual_ < medidas_.size();
        if (!imprime)
            return;
        const Medida& m = medidas_[atual_];
        DataHora->caption = m.datahora.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        Tipo->caption = m.tipo;
        // Up to ten significant digits without padding zeros, so 36.5 prints as "36.5" and 120 as
        // "120".
        Valor->caption = QString::number(m.valor, 'g', 10);
        Observacao->caption = m.observacao;
    };

    report::Band* graficos = addBand(report::BandType::Summary, px(20));
    graficos->name = QStringLiteral("Graficos");
    // The height given here is provisional; Abre replaces it once the image and its proportions
    // are known.
    Grafico = graficos->add<report::Picture>(QRectF(0, px(6), largura, px(10)));
    Grafico->name = QStringLiteral("Grafico");
    Grafico->stretch = true;
    Grafico->keepRatio = true;
    CriaRodapeFicha(*this, QStringLiteral("Crtl_Enfermagem"));
}

TCrtl_Enfermagem::~TCrtl_Enfermagem() = default;

// Returns false when there is no data module, the number is not positive or the attendance has no
// measurements.
bool TCrtl_Enfermagem::Abre(int codigocps)
{
    // Everything from the previous attendance is cleared before the first possible return, so a
    // failed call does not leave another patient's data in the report.
    medidas_.clear();
    atual_ = 0;
    w_Paciente->caption.clear();
    Grafico->clear();
    if (!Dados || codigocps <= 0)
        return false;
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* t = Dados->conexoes().TransFatura;
    db::Statement q(banco, t);
    // Sorting by type groups the table rows and sets the order of the strips; sorting by time
    // within a type puts the bars in time order, since the chart code does no sorting of its own.
    q.setSql(QStringLiteral("SELECT DATAHORA, TIPO, VALOR, OBSERVACAO FROM CPSCONTROLEPAC WHERE CODIGOCPS = :CODIGOCPS\n"
                            "ORDER BY TIPO, DATAHORA"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    q.execute();
    // The members of Medida are filled by position, with the note before the value, hence columns
    // 0, 1, 3, 2. The type is trimmed so that padding does not split one kind into two strips.
    while (q.next())
        medidas_.push_back({q.value(0).toDateTime(), q.value(1).toString().trimmed(), q.value(3).toString(),
                            q.value(2).toDouble()});
    if (medidas_.empty())
        return false;
    const QString nome = db::scalar(banco,
                                    QStringLiteral("SELECT P.A_NOME FROM CPS1 C INNER JOIN PACIENTE P ON (P.CODIGOPAC = "
                                                   "C.CODIGOPAC) WHERE C.CODIGOCPS = :CODIGOCPS"),
                                    {{QStringLiteral("CODIGOCPS"), codigocps}}, t)
                             .toString()
                             .trimmed();
    w_Paciente->caption = QStringLiteral("Paciente: ") + nome + QStringLiteral("   Atendimento: ") + QString::number(codigocps);
    Grafico->image = GraficoDasMedidas(medidas_);
    // The charts take the page's width at their own proportions, and never more than most of
    // a page (the picture keeps its proportions inside the box).
    const qreal altura = std::min((page.height() - page.margins.top - page.margins.bottom) * 0.8, Grafico->geometry.width() * Grafico->image.height() /
                                                                  qMax(1, Grafico->image.width()));
    // Picture and band must grow together: the band ends 4 units below the picture. With three
    // types the image ratio is 600 to 1400, so the height is about 0.43 of the width unless the
    // page limit is smaller.
    Grafico->geometry.setHeight(altura);
    Grafico->band().height = Grafico->geometry.top() + altura + report::px(4);
    return true;
}

QImage TCrtl_Enfermagem::GraficoDasMedidas(const std::vector<Medida>& medidas)
{
    // Collects the distinct types in order of first appearance. An empty list returns a null
    // image, before a painter is opened on an image of zero height.
    QStringList tipos;
    for (const Medida& m : medidas)
        if (!tipos.contains(m.tipo))
            tipos << m.tipo;
    if (tipos.isEmpty())
        return {};
    QImage img(kLarguraGrafico, kAlturaFaixa * int(tipos.size()), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(report::font(QStringLiteral("Arial"), 20, report::Bold));
    const QColor cores[] = {QColor(31, 119, 180), QColor(214, 39, 40), QColor(44, 160, 44), QColor(255, 127, 14),
                            QColor(148, 103, 189), QColor(140, 86, 75)};
    for (int i = 0; i < tipos.size(); ++i) {
        // Each type came from at least one measurement, so this list is not empty and max_element
        // below can be dereferenced.
        std::vector<double> valores;
        for (const Medida& m : medidas)
            if (m.tipo == tipos[i])
                valores.push_back(m.valor);
        const QRect faixa(0, i * kAlturaFaixa, kLarguraGrafico, kAlturaFaixa);
        p.setPen(Qt::black);
        p.drawText(faixa.adjusted(10, 4, -10, 0), Qt::AlignLeft | Qt::AlignTop, tipos[i]);
        // Leaves room for the type's name above and margins around, which gives a drawing area of
        // 1320 by 136 pixels.
        const QRect area = faixa.adjusted(60, 44, -20, -20);
        p.drawLine(area.bottomLeft(), area.bottomRight());
        // The scale belongs to one strip, so bar heights cannot be compared between types. Zero is
        // the floor: when no value is positive, maior is 0 and the bars get no height.
        const double maior = std::max(*std::max_element(valores.begin(), valores.end()), 0.0);
        const int n = int(valores.size());
        // The width is shared equally in whole pixels: five values give slots of 264, and each bar
        // is 260 wide with 2 pixels free on either side.
        const int largura = std::max(1, area.width() / std::max(n, 1));
        for (int j = 0; j < n; ++j) {
            // The largest value fills the area and the others are in proportion: with 60 and 120
            // the bars are 68 and 136 pixels high. Negative values count as 0, and the test on
            // maior avoids dividing by zero.
            const int h = maior > 0 ? int(area.height() * std::max(valores[std::size_t(j)], 0.0) / maior) : 0;
            // Colours follow the position of the bar within its strip, not the type, and repeat
            // from the seventh bar on.
            p.fillRect(QRect(area.left() + j * largura + 2, area.bottom() - h, std::max(1, largura - 4), h),
                       cores[std::size_t(j) % std::size(cores)]);
        }
    }
    return img;
}
