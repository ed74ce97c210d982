/*
 * Prints one professional's attendances of a day, one detail line for each, and provides the risk
 * colour and state picture that the lines show. Prepara reads the rows into linhas, fills the
 * header and footer and calls render, which draws on the needData callback to copy row after row
 * into the same set of labels. For that reason medico and data must be set first, and linhas must
 * not change during the render.
 */
#include "consultation/fichas/xListaAtendimento2.h"

#include <QPainter>

#include "printing/sheets/xDadosFicha.h"
#include "data/xDados.h"
#include "data/xCores.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

// The lookup ignores surrounding blanks but not case, so "o" gets the white default. Read in the
// stored order, 0x4080FF is blue 40, green 80 and red FF, an orange.
QColor CorQuadradoRiscoFicha(const QString& gravidade)
{
    // The stored colour values of the classes, in the Windows order $00BBGGRR.
    static const QMap<QString, qint64> cores = {{QStringLiteral("O"), 0x0000FF}, {QStringLiteral("L"), 0x4080FF},
                                                {QStringLiteral("A"), 0x00FFFF}, {QStringLiteral("Z"), 0xFF0000},
                                                {QStringLiteral("E"), 0x008000}};
    return NumeroParaCor(cores.value(gravidade.trimmed(), 0xFFFFFF));
}

// Returns a null image for text that is not a number and for numbers outside the table: "abc",
// "-1" and "8" all give none.
QImage FiguraEstadoFicha(const QString& estado)
{
    // One small picture per state of the desk (0 to 7): a disc in the state's colour.
    static const QColor tons[] = {Qt::gray, Qt::lightGray, Qt::cyan, Qt::yellow, Qt::green, Qt::magenta, Qt::blue, Qt::red};
    bool ok = false;
    int i = estado.trimmed().toInt(&ok);
    // Has to follow the conversion, which sets ok to false for an empty text; this puts back both
    // the index and the flag.
    if (estado.trimmed().isEmpty())
        i = 1, ok = true;
    if (!ok || i < 0 || i >= int(std::size(tons)))
        return {};
    QImage img(18, 18, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the disc is drawn.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(tons[i]);
    p.setPen(Qt::black);
    p.drawEllipse(1, 1, 16, 16);
    // The painter has to let go of the image before it is changed again and returned.
    p.end();
    // Stored as text inside the image and not drawn, so the state can be read back from the
    // picture.
    img.setText(QStringLiteral("estado"), QString::number(i));
    return img;
}

TListaAtendimento2::TListaAtendimento2()
{
    using report::px;
    title = QStringLiteral("Lista de Atendimentos (profissional)");
    page.setPaper(report::Paper::A4);
    printIfEmpty = false;
    cabecalho = CriaCabecalhoFicha(*this, title, false);
    cabecalho.circulo->enabled = false;
    for (report::Label* l : {cabecalho.numero, cabecalho.data, cabecalho.hora})
        l->enabled = false;
    report::Band* colunas = addBand(report::BandType::ColumnHeader, px(18));
    colunas->name = QStringLiteral("Colunas");
    // The x values repeat those of the detail labels below; move a column in both places.
    const std::pair<qreal, const char*> titulos[] = {{0, "Atend."}, {60, "Hora"}, {110, "Gravidade"}, {180, "Status"},
                                                     {230, "Paciente"}, {560, "Nascimento"}};
    for (const auto& [x, t] : titulos)
        colunas->addLabel(QRectF(px(x), px(2), px(100), px(14)), QString::fromLatin1(t))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    report::Band* det = addBand(report::BandType::Detail, px(20));
    numero = det->addLabel(QRectF(0, px(2), px(58), px(14)), QString());
    hora = det->addLabel(QRectF(px(60), px(2), px(48), px(14)), QString());
    classe = det->addLabel(QRectF(px(110), px(2), px(20), px(14)), QString());
    // Sits beside the class letter, which ends at 130, so both fall under the "Gravidade" heading
    // that starts at 110.
    quadrado = det->add<report::Shape>(QRectF(px(135), px(2), px(15), px(15)), report::ShapeType::Rectangle);
    estado = det->add<report::Picture>(QRectF(px(180), px(1), px(18), px(18)));
    nome = det->addLabel(QRectF(px(230), px(2), px(320), px(14)), QString());
    nascimento = det->addLabel(QRectF(px(560), px(2), px(100), px(14)), QString());
    // The counter must outlive this constructor, and being shared it stays one counter even if the
    // callback is copied.
    auto indice = std::make_shared<int>(0);
    needData = [this, indice](report::Report&) {
        // Starts again from the first row when no detail has been counted yet; without this a
        // second render would find the index at the end and print nothing.
        if (detailNumber() == 0)
            *indice = 0;
        if (*indice >= linhas.size())
            return false;
        const QVariantMap& l = linhas.at((*indice)++);
        numero->caption = ValorFicha(l.value(QStringLiteral("CODIGOCPS")));
        hora->caption = ValorFicha(l.value(QStringLiteral("A_HORA")));
        classe->caption = ValorFicha(l.value(QStringLiteral("GRAVIDADE")));
        // Reads the caption just assigned, so the class must be set before the square.
        quadrado->brush = CorQuadradoRiscoFicha(classe->caption);
        estado->image = FiguraEstadoFicha(ValorFicha(l.value(QStringLiteral("ESTADO"))));
        nome->caption = ValorFicha(l.value(QStringLiteral("A_NOME")));
        nascimento->caption = ValorFicha(l.value(QStringLiteral("NASC")));
        return true;
    };
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Lista de Atendimentos"));
}

bool TListaAtendimento2::Prepara()
{
    // The inner joins drop an attendance that has no matching patient or CONVENIO row. CODIGOCPS
    // settles the order of attendances with the same time.
    linhas = LinhasFicha(QStringLiteral("SELECT CPS1.CODIGOCPS, CPS1.CODIGOPAC, CPS1.A_HORA, PACIENTE.A_NOME, PACIENTE.NASC, "
                                        "CPS1.CONVENIO, CONVENIO.A_NOME AS NOMECONVENIO, CPS1.ESTADO, CPS1.GRAVIDADE, CPS1.A_CID, "
                                        "CASE GRAVIDADE WHEN 'O' THEN 1 WHEN 'L' THEN 2 WHEN 'A' THEN 3 WHEN 'E' THEN 4 ELSE 5 END "
                                        "AS ORDEM FROM CPS1 "
                                        "INNER JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC) "
                                        "INNER JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO) "
                                        "WHERE CPS1.MEDRESP = :MEDICO AND CPS1.A_DATAFAT = :DATA "
                                        "ORDER BY CPS1.A_HORA, CPS1.CODIGOCPS"),
                         {{QStringLiteral("MEDICO"), medico}, {QStringLiteral("DATA"), data}});
    if (linhas.isEmpty())
        return false;
    DadosFicha d;
    // The company is optional here: without an open set and a row, d.empresa keeps its default and
    // the list still prints.
    if (Dados && Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        d.empresa = EmpresaFicha(Dados->Empresas->field(QStringLiteral("CODIGO")).value());
    PreencheCabecalhoFicha(cabecalho, d, true);
    const QColor cor = CorRelatorioFicha(d);
    // Found by the name given in the constructor and used without a test, so the two spellings
    // must stay equal.
    band(QStringLiteral("Colunas"))->color = cor;
    rodape.banda->color = cor;
    rodape.atendente->caption = AtendenteAtualFicha();
    render();
    return true;
}
