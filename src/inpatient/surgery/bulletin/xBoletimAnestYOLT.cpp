/*
 * Draws a one-page anaesthesia record, largely blank grids and boxes to be filled in by hand. The
 * constructor sets the page, then builds the header and the body; labels whose text is known later
 * are kept in members. When the body band is about to print, the drug lines are numbered again and
 * the names of the chosen kit are written on them. Positions are plain numbers converted by px,
 * and the lower blocks of the body are placed relative to the ones above.
 */
#include "inpatient/surgery/bulletin/xBoletimAnestYOLT.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/DataPicture.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

using report::px;

// Places a text at unconverted coordinates and returns its label, so that a caller can change the
// caption later. The height follows the font size: 7 gives a box 13 high, 14 gives 20.
report::Label* Texto(report::Band* banda, qreal x, qreal y, qreal w, const QString& texto, int tamanho = 7,
                     bool negrito = false)
{
    report::Label* l = banda->addLabel(QRectF(px(x), px(y), px(w), px(tamanho + 6)), texto);
    l->font = report::font(QStringLiteral("Arial"), tamanho, negrito ? report::Bold : report::Regular);
    return l;
}

// A grid of `linhas` rows drawn as rectangles: the first column `primeira` wide, the
// others `largura` wide.
void Grade(report::Band* banda, qreal x, qreal y, int colunas, int linhas, qreal primeira, qreal largura, qreal altura)
{
    for (int l = 0; l < linhas; ++l) {
        qreal cx = x;
        for (int c = 0; c < colunas; ++c) {
            // Just the first column differs in width. With 18 columns, 180 and 30, a row is 180 +
            // 17 * 30 = 690 wide.
            const qreal w = c == 0 ? primeira : largura;
            banda->add<report::Shape>(QRectF(px(cx), px(y + l * altura), px(w), px(altura)));
            cx += w;
        }
    }
}

// A tick box 8 wide with its caption 3 to the right of it. The caption area is 150 wide however
// close the next box stands, so boxes set close together need short captions.
void Caixa(report::Band* banda, qreal x, qreal y, const QString& legenda)
{
    banda->add<report::Shape>(QRectF(px(x), px(y + 2), px(8), px(8)));
    Texto(banda, x + 11, y, 150, legenda);
}

}  // namespace WS_UNIDADE
}  // namespace

TBoletimAnestYOLT::TBoletimAnestYOLT()
{
    title = QStringLiteral("FICHA DE ANESTESIA");
    // Paper and margins come before CriaCabecalho, which computes the page frame from them.
    page.setPaper(report::Paper::A4);
    page.margins = {8, 8, 8, 8};
    printIfEmpty = true;
    // Dados may be null; the layout is then still built, without a dataset.
    setDataSet(Dados ? Dados->Empresas : nullptr);
    CriaCabecalho();
    CriaCorpo();
}

void TBoletimAnestYOLT::CriaCabecalho()
{
    namespace x = WS_UNIDADE;
    using report::px;
    report::Band* cab = addBand(report::BandType::PageHeader, px(110));
    // The frame around the page, drawn from the top of the header.
    cab->add<report::Shape>(QRectF(0, 0, page.contentWidth(), page.height() - page.margins.top - page.margins.bottom));
    auto* logo = cab->add<report::DataPicture>(QRectF(0, 0, px(110), px(60)), Dados ? Dados->Empresas : nullptr,
                                               QStringLiteral("LOGO"));
    logo->stretch = true;
    logo->keepRatio = true;
    x::Texto(cab, 250, 4, 300, QStringLiteral("FICHA DE ANESTESIA"), 14, true);
    x::Texto(cab, 120, 34, 50, QStringLiteral("Paciente"), 8, true);
    // This and the other labels with an empty text are kept in members, because their captions are
    // not known while the header is being built.
    w_Paciente = x::Texto(cab, 172, 34, 300, {}, 8);
    x::Texto(cab, 120, 50, 60, QStringLiteral("Cirurgião(â)"), 8, true);
    w_Cirurgiao = x::Texto(cab, 182, 50, 290, {}, 8);
    wData = x::Texto(cab, 480, 34, 120, {}, 8);
    x::Texto(cab, 610, 34, 120, QStringLiteral("Sala:"), 8, true);
    x::Texto(cab, 480, 50, 250, QStringLiteral("Alergias:"), 8, true);
    x::Texto(cab, 0, 70, 80, QStringLiteral("Cirurgia(s)"), 8, true);
    w_Codigo = x::Texto(cab, 610, 70, 120, {}, 8);
    x::Texto(cab, 0, 88, 250, QStringLiteral("Hora Início:             Fim:"), 8, true);
    QRLabel62 = x::Texto(cab, 300, 88, 400, {}, 8);
}

void TBoletimAnestYOLT::CriaCorpo()
{
    namespace x = WS_UNIDADE;
    using report::px;
    report::Band* corpo = addBand(report::BandType::Title, px(930));
    // Filling the names at print time lets Kit be set after the constructor has finished.
    corpo->beforePrint = [this](report::Band&, bool&) { TitleBand1BeforePrint(); };

    // Drug chart: a name column and 17 columns of quarter hours, 22 rows.
    x::Grade(corpo, 0, 0, 18, 22, 180, 30, 15);
    x::Texto(corpo, 150, 0, 30, QStringLiteral("Und."), 6, true);
    // The marks repeat 15, 30, 45 and a blank for the full hour. They start at 210, which leaves
    // the first narrow column, 180 to 210, without a mark.
    for (int i = 0; i < 16; ++i)
        x::Texto(corpo, 210 + i * 30, 0, 30, QStringList{QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45"),
                                                         QStringLiteral("")}.at(i % 4),
                 6);
    for (int i = 0; i < 19; ++i)
        med[std::size_t(i)] = x::Texto(corpo, 2, 15 + i * 15, 176, QStringLiteral("%1.").arg(i + 1), 6);
    x::Texto(corpo, 2, 300, 120, QStringLiteral("Volátil:"), 6, true);
    x::Texto(corpo, 150, 300, 30, QStringLiteral("%"), 6);
    x::Texto(corpo, 2, 315, 120, QStringLiteral("Oxigênio"), 6, true);
    x::Texto(corpo, 140, 315, 40, QStringLiteral("L/min."), 6);

    // Vital signs: 48 by 25 squares with the scale.
    const qreal vy = 340;
    x::Grade(corpo, 60, vy, 48, 25, 10, 10, 10);
    // The scale rises upwards: 50 stands at vy + 190 and 200 at vy + 40. Fifty units take 50 of
    // height, so one square of 10 is worth 10 units.
    for (int i = 0; i < 4; ++i)
        x::Texto(corpo, 30, vy + 190 - i * 50, 28, QString::number(50 * (i + 1)), 6);
    x::Texto(corpo, 0, vy + 252, 150, QStringLiteral("Número do Evento:"), 6, true);
    x::Texto(corpo, 560, vy, 150, QStringLiteral("EVENTOS"), 7, true);
    x::Texto(corpo, 560, vy + 200, 170, QStringLiteral("Cat. venoso nº_____ G"), 6);

    // Monitoring grid.
    const qreal my = vy + 270;
    // The grid hangs 270 below the top of the vital signs, past their 250 of squares and the event
    // line. Moving vy shifts this block and those after it.
    x::Grade(corpo, 0, my, 17, 9, 60, 30, 15);
    const char* monitor[] = {"SpO²(%)", "ETCO²(mmHg)", "Temperatura ºC", "Acesso Venoso 1", "Acesso Venoso 2", "Diurese:",
                             "Sangue / perdas"};
    // The captions start at the second row, so the first stays free, and so does the last of the
    // nine.
    for (int i = 0; i < 7; ++i)
        x::Texto(corpo, 2, my + 15 * (i + 1), 58, QString::fromUtf8(monitor[i]), 5);

    // Check boxes.
    const qreal cy = my + 145;
    const char* coluna1[] = {"MSD", "MSE", "Dificuldade de acesso venoso", "Gastos ____ cateteres", "Cateter nasal",
                             "IOT nº ______", "LMA nº ______"};
    // The list has a step of 13 and seven entries, so it ends at cy + 91, where the Cormack-Lehane
    // line begins.
    for (int i = 0; i < 7; ++i)
        x::Caixa(corpo, 0, cy + i * 13, QString::fromUtf8(coluna1[i]));
    x::Texto(corpo, 0, cy + 91, 80, QStringLiteral("Cormack-Lehane: "), 6, true);
    // The boxes stand 25 apart, at 80, 105, 130 and 155, which works because their captions are
    // single digits.
    for (int i = 0; i < 4; ++i)
        x::Caixa(corpo, 80 + i * 25, cy + 91, QString::number(i + 1));
    x::Texto(corpo, 180, cy, 80, QStringLiteral("Anestesia:"), 7, true);
    const char* anestesia[] = {"G. Venosa", "G. Balanceada", "G. Inalatória", "Raqui", "Epidural", "Punção única",
                               "Punção difícil", "Bloqueio ________________________", "Outros"};
    // The entries start 13 below their heading and follow every 11. The bound repeats the array's
    // length, so a new entry needs both changed; the same holds for the other lists of captions.
    for (int i = 0; i < 9; ++i)
        x::Caixa(corpo, 180, cy + 13 + i * 11, QString::fromUtf8(anestesia[i]));
    x::Texto(corpo, 360, cy, 80, QStringLiteral("Agulha:"), 7, true);
    const char* agulha[] = {"Ponta lápis nº ____ G", "Touhy nº 18G", "Inserido Cateter nº 18G", "Feito a dose teste",
                            "Neocaína 0,5% _____ mg", "Naropin 0,75% ______ mg", "Dimorf ______ mg",
                            "Xylestesin 2% ______ mg"};
    for (int i = 0; i < 8; ++i)
        x::Caixa(corpo, 360, cy + 13 + i * 11, QString::fromUtf8(agulha[i]));
    const char* equipamento[] = {"Manta térmica", "Cell saver", "Aquecedor de fluidos", "Aquecedor de fluidos",
                                 "Cardioscopia", "Filtro Umid."};
    for (int i = 0; i < 6; ++i)
        x::Caixa(corpo, 560, cy + 13 + i * 11, QString::fromUtf8(equipamento[i]));

    // Fluids, notes, the way out of the room and the signature.
    const qreal fy = cy + 125;
    x::Texto(corpo, 0, fy, 60, QStringLiteral("Fluidos:"), 7, true);
    const char* fluidos[] = {"A = RL 500ML", "B = SF 500ML", "C = Glicose 500ml", "D = SF 100ML", "E = SF 250ML",
                             "F = ___________"};
    // Fills three columns row by row: "E", at i = 4, goes to column 1 of the second row, x = 170
    // and y = fy + 12.
    for (int i = 0; i < 6; ++i)
        x::Texto(corpo, 60 + (i % 3) * 110, fy + (i / 3) * 12, 110, QString::fromUtf8(fluidos[i]), 6);
    x::Texto(corpo, 400, fy, 100, QStringLiteral("Anotações"), 7, true);
    const qreal sy = fy + 40;
    x::Texto(corpo, 0, sy, 200, QStringLiteral("Nível de consciência ao sair da SO"), 7, true);
    const char* consciencia[] = {"Alerta", "Responde estim. verbal", "Inconsciente"};
    for (int i = 0; i < 3; ++i)
        x::Caixa(corpo, 0, sy + 13 + i * 11, QString::fromUtf8(consciencia[i]));
    x::Texto(corpo, 220, sy, 80, QStringLiteral("Destino"), 7, true);
    const char* destino[] = {"CRPA", "Quarto", "Alta", "______________"};
    for (int i = 0; i < 4; ++i)
        x::Caixa(corpo, 220, sy + 13 + i * 11, QString::fromUtf8(destino[i]));
    x::Texto(corpo, 380, sy, 80, QStringLiteral("Decubito"), 7, true);
    // The rectangle has no height, as the shape is a horizontal line.
    corpo->add<report::Shape>(QRectF(px(440), px(sy + 10), px(200), 0), report::ShapeType::HorizontalLine);
    corpo->add<report::Shape>(QRectF(px(440), px(sy + 60), px(250), 0), report::ShapeType::HorizontalLine);
    x::Texto(corpo, 520, sy + 62, 100, QStringLiteral("Anestesista"), 7);
}

// The numbered lines first, then the names of the kit's materials and drugs on the first 19.
void TBoletimAnestYOLT::TitleBand1BeforePrint()
{
    // Resetting each caption first removes the names left by an earlier print, which would
    // otherwise remain when the new kit is shorter or there is none.
    for (std::size_t i = 0; i < med.size(); ++i)
        med[i]->caption = QStringLiteral("%1.").arg(i + 1);
    // Without a kit the sheet keeps its bare numbers, to be completed by hand.
    if (!Dados || Kit <= 0)
        return;
    // The connection is dereferenced at once, so Fatura must be set whenever Dados exists and a
    // kit was chosen.
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(QStringLiteral("select MATMED.A_NOME from PACOTE2 inner join MATMED on (PACOTE2.CODIGO = MATMED.CODIGOMM) "
                             "WHERE PACOTE2.PACOTE = :PACOTE"));
    st.param(QStringLiteral("PACOTE")).setValue(Kit);
    st.execute();
    for (std::size_t i = 0; i < med.size() && st.next(); ++i)
        med[i]->caption = QStringLiteral("%1. ").arg(i + 1) + st.value(0).toString();
    st.close();
}
