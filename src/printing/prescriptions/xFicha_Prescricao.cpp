/*
 * Lays out the sheet once, at construction, and leaves the values to print time. The title,
 * patient header, summary and footer are fixed bands whose controls are kept in member pointers
 * for later filling. The body is a zero-height detail band over `itens_`, and its child bands look
 * at the row at `atual_` to decide whether they print. The report's start hook calls
 * InicioImpressao before the rows are walked, so the layout code has no need of a loaded
 * prescription. The small pictures are drawn in memory and shared by the rows and the legend.
 */
#include "printing/prescriptions/xFicha_Prescricao.h"

#include <QPainter>
#include <QPainterPath>

#include "printing/prescriptions/xLinhasFichaPrescricao.h"
#include "printing/xCursorLinhas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The small pictures of the sheet, drawn once.
QImage simboloFicha(int tipo)
{
    // The canvas is 48 by 48 pixels, while the controls that show it are about 3 mm wide and
    // stretch it, so the coordinates below are proportions and not a printed size.
    QImage img(48, 48, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so it has to be cleared before painting.
    // Transparent rather than white lets what lies behind the symbol show through.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPen caneta(Qt::black, 5);
    p.setPen(caneta);
    switch (tipo) {
    case 0:   // scheduled: a slash
        p.drawLine(10, 40, 38, 8);
        break;
    case 1: {   // confirmed: a tick
        QPainterPath v;
        v.moveTo(8, 26);
        v.lineTo(20, 38);
        v.lineTo(40, 10);
        p.drawPath(v);
        break;
    }
    case 2:   // circled
        p.drawEllipse(6, 6, 36, 36);
        break;
    case 3: {   // allergy: a red disc with an A
        // The pen of width 5 set above would give the disc a black outline. Switching it off also
        // switches text off, which is why a white pen is set again before the letter.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 0, 0));
        p.drawEllipse(2, 2, 44, 44);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(30);
        f.setBold(true);
        p.setFont(f);
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    default: {   // high alert: a yellow triangle with "!"
        QPainterPath t;
        t.moveTo(24, 2);
        t.lineTo(46, 44);
        t.lineTo(2, 44);
        t.closeSubpath();
        // The thinner pen replaces the common one of width 5 for the outline, and its black is
        // also the colour the "!" is drawn in.
        p.setPen(QPen(Qt::black, 3));
        p.setBrush(QColor(250, 200, 0));
        p.drawPath(t);
        QFont f = p.font();
        f.setPixelSize(26);
        f.setBold(true);
        p.setFont(f);
        // The rectangle runs from y 12 to 46, so the mark is centred at y 29 and not 24: it sits
        // in the wide lower part of the triangle instead of its narrow tip.
        p.drawText(QRect(0, 12, 48, 34), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    }
    return img;
}

const QImage& imagemSimbolo(SimboloAprazamento s)
{
    // Local statics are painted on the first call and reused by later ones, which matters because
    // each item row asks for twelve symbols. The function returns references, so the images must
    // outlive the call.
    static const QImage aprazado = simboloFicha(0), checado = simboloFicha(1), rodelado = simboloFicha(2);
    // A null image stands for "no symbol". It is static as well, since a reference to it is
    // returned.
    static const QImage nenhum;
    switch (s) {
    case SimboloAprazamento::Aprazado: return aprazado;
    case SimboloAprazamento::Checado: return checado;
    case SimboloAprazamento::Rodelado: return rodelado;
    default: return nenhum;
    }
}

const QImage& imagemAlergia()
{
    // Painted on first use and not at program start: the picture contains text, and Qt needs its
    // application object before fonts can be used.
    static const QImage i = simboloFicha(3);
    return i;
}

const QImage& imagemAltaVigilancia()
{
    static const QImage i = simboloFicha(4);
    return i;
}

report::Label* rotuloFicha(report::Band* banda, const QRectF& r, const QString& texto, qreal tamanho = 8,
                           int estilo = report::Regular)
{
    // Gives the labels of the sheet one typeface. The returned pointer lets the caller set
    // alignment or a name, or keep it in a member; nothing in this class deletes the controls it
    // gets this way.
    report::Label* l = banda->addLabel(r, texto);
    l->font = report::font(QStringLiteral("Arial"), tamanho, estilo);
    return l;
}

// Geometry of the body's columns (millimetres from the left margin).
constexpr qreal kXTexto = 7, kLarguraTexto = 143, kXObs = 151, kLarguraObs = 25, kXCelulas = 177,
                kLarguraCelula = 104.0 / 12;

}  // namespace WS_UNIDADE
}  // namespace

// The callbacks registered while building capture `this`, so the object must stay at one address
// for as long as the report can run. Data read later reach the controls through the pointers set
// here.
TFicha_Prescricao::TFicha_Prescricao(TDados& dados) : dados_(dados)
{
    CriaDataSets();
    Constroi();
}

// Defined here and not in the header because the `unique_ptr<db::DataSet>` members need the
// complete DataSet type to be destroyed, and the header only declares it.
TFicha_Prescricao::~TFicha_Prescricao() = default;

// Builds the bands from top to bottom: title, column header with its optional children, then body
// and summary through their own methods. It is meant to run once, from the constructor, since a
// second call would add the bands again.
void TFicha_Prescricao::Constroi()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {8, 8, 8, 8};
    printIfEmpty = true;
    // Read only after paper, orientation and margins are set. A4 landscape is 297 mm wide, so two
    // margins of 8 leave 281, which is exactly where the twelfth schedule cell ends (177 + 104).
    const qreal largura = page.contentWidth();

    // Title (first page): the company, both bar codes, validity, admission and the title.
    report::Band* topo = addBand(report::BandType::Title, 40);
    topo->name = QStringLiteral("Titulo");
    Logo = topo->add<report::Picture>(QRectF(0, 0, 28, 22));
    Logo->name = QStringLiteral("Logo");
    Logo->stretch = true;
    Logo->keepRatio = true;
    Empresa = d::rotuloFicha(topo, QRectF(30, 0, 135, 6), QString(), 11, report::Bold | report::Italic);
    Empresa->name = QStringLiteral("RazaoSocial");
    // Each entry carries the address of a member pointer, so the loop below can create the label
    // and store it in the right member. Another company line needs only another entry, as long as
    // it stays clear of the title at 31 mm.
    const struct {
        const char* rotulo;
        report::Label** valor;
        const char* nome;
    } linhas[] = {{"Endereço:", &Endereco, "Endereco"},
                  {"Cidade..:", &Cidade, "Cidade"},
                  {"CNPJ:", &Cnpj, "CNPJ"},
                  {"Telefone:", &Telefone, "Telefone"},
                  {"e-mail...", &Email, "Email"}};
    qreal y = 7;
    // The lines start at y 7, 11.2, 15.4, 19.6 and 23.8, so the last one ends at 27.8, above the
    // title.
    for (const auto& l : linhas) {
        // The captions are decoded as UTF-8 because "Endereço:" has an accent. The control names
        // are plain ASCII, so Latin-1 is enough for them.
        d::rotuloFicha(topo, QRectF(30, y, 16, 4), QString::fromUtf8(l.rotulo), 8, report::Bold);
        *l.valor = d::rotuloFicha(topo, QRectF(47, y, 118, 4), QString());
        (*l.valor)->name = QString::fromLatin1(l.nome);
        y += 4.2;
    }
    // Builds one number block 50 mm wide: caption, bar code inset by 2 mm on both sides, and the
    // number in large type. The bar code and the label are written through the addresses passed
    // in. The calls at 170 and 228 give blocks ending at 220 and 278, within the 281 mm of the
    // page.
    const auto numero = [&](qreal x, const char* legenda, report::Barcode** barras, report::Label** valor,
                            const char* nome) {
        d::rotuloFicha(topo, QRectF(x, 0, 50, 4), QString::fromUtf8(legenda), 8, report::Bold)->alignment =
            Qt::AlignHCenter;
        *barras = topo->add<report::Barcode>(QRectF(x + 2, 4, 46, 11), report::Symbology::Code128);
        (*barras)->name = QStringLiteral("Barras") + QString::fromLatin1(nome);
        *valor = d::rotuloFicha(topo, QRectF(x, 15.5, 50, 6.5), QString(), 14, report::Bold);
        (*valor)->alignment = Qt::AlignHCenter;
        (*valor)->name = QStringLiteral("Numero") + QString::fromLatin1(nome);
    };
    numero(170, "Atendimento", &BarrasAtendimento, &NumeroAtendimento, "Atendimento");
    numero(228, "Prescrição", &BarrasPrescricao, &NumeroPrescricao, "Prescricao");
    LabelValidade = d::rotuloFicha(topo, QRectF(170, 23.5, 16, 4), QStringLiteral("Validade:"), 8, report::Bold);
    Validade = d::rotuloFicha(topo, QRectF(186, 23.5, 40, 4), QString());
    Validade->name = QStringLiteral("Validade");
    LabelAdmissao = d::rotuloFicha(topo, QRectF(228, 23.5, 17, 4), QStringLiteral("Admissão:"), 8, report::Bold);
    Admissao = d::rotuloFicha(topo, QRectF(245, 23.5, 36, 4), QString());
    Admissao->name = QStringLiteral("Admissao");
    w_Titulo = d::rotuloFicha(topo, QRectF(0, 31, largura, 7), QStringLiteral("Prescrição"), 13, report::Bold);
    w_Titulo->name = QStringLiteral("w_Titulo");
    w_Titulo->alignment = Qt::AlignHCenter;

    // Column header (every page): the patient block and the hours of the schedule.
    report::Band* cab = addBand(report::BandType::ColumnHeader, 27);
    cab->name = QStringLiteral("Cabecalho");
    cab->add<report::Shape>(QRectF(0, 0, 40, 16), report::ShapeType::Rectangle);
    CaixaPrescricao = d::rotuloFicha(cab, QRectF(1, 1, 38, 5), QString(), 12, report::Bold);
    CaixaPrescricao->alignment = Qt::AlignHCenter;
    CaixaPrescricao->name = QStringLiteral("CaixaPrescricao");
    d::rotuloFicha(cab, QRectF(1, 6.5, 38, 4), QStringLiteral("Prontuário"), 7)->alignment = Qt::AlignHCenter;
    Prontuario = d::rotuloFicha(cab, QRectF(1, 10.5, 38, 5), QString(), 10, report::Bold);
    Prontuario->alignment = Qt::AlignHCenter;
    Prontuario->name = QStringLiteral("Prontuario");
    auto* pagina = cab->add<report::SystemData>(QRectF(largura - 26, 0, 26, 4), report::SystemKind::PageNumber,
                                                QStringLiteral("Pág: "));
    pagina->alignment = Qt::AlignRight;
    // Creates a caption and its value side by side, with the value starting where the caption
    // ends. `nome` becomes both the control's name and its key in `Cabecalho`, so it must be
    // unique here, and code that looks a value up by column depends on its exact spelling.
    const auto campo = [&](qreal x, qreal yCampo, qreal wRotulo, qreal wValor, const char* rotulo, const char* nome) {
        report::Label* r = d::rotuloFicha(cab, QRectF(x, yCampo, wRotulo, 4), QString::fromUtf8(rotulo), 8, report::Bold);
        report::Label* v = d::rotuloFicha(cab, QRectF(x + wRotulo, yCampo, wValor, 4), QString());
        v->name = QString::fromLatin1(nome);
        Cabecalho.insert(v->name, v);
        return std::pair{r, v};
    };
    campo(42, 0, 12, 160, "Nome:", "A_NOME");
    campo(42, 4.5, 12, 95, "Mãe:", "MAE");
    // The caption is kept along with the value for this field, so both can be reached later. The
    // fields that follow with `std::ignore` keep only the value, and the rest are reachable
    // through `Cabecalho`.
    std::tie(LabelNomeSocial, NomeSocial) = campo(150, 4.5, 22, 80, "Nome Social:", "APELIDO");
    std::tie(std::ignore, LeitoAla) = campo(42, 9, 18, 89, "Ala/Leito:", "LEITO");
    campo(150, 9, 12, 50, "Dt/Hr:", "DATAHORA");
    campo(42, 13.5, 17, 90, "Convênio:", "CONVENIO");
    campo(150, 13.5, 9, 50, "CID:", "A_CID");
    std::tie(std::ignore, Nascimento) = campo(215, 13.5, 10, 56, "Nasc:", "NASC");
    d::rotuloFicha(cab, QRectF(d::kXCelulas, 18, 104, 4), QStringLiteral("APRAZAMENTO"), 8, report::Bold)->alignment =
        Qt::AlignHCenter;
    d::rotuloFicha(cab, QRectF(d::kXObs, 22.5, d::kLarguraObs, 4), QStringLiteral("Obs"), 8, report::Bold);
    // Uses the same origin and cell width as the item rows, so each hour stands over its cells.
    // The last one starts at 177 + 11 × 8.67, about 272.3, and ends at 281. Changing the geometry
    // in one place only would pull the hours away from their columns.
    for (int j = 0; j < 12; ++j) {
        Horas[j] = d::rotuloFicha(cab, QRectF(d::kXCelulas + j * d::kLarguraCelula, 22.5, d::kLarguraCelula, 4),
                                  QString(), 8, report::Bold);
        Horas[j]->alignment = Qt::AlignHCenter;
        // Names count from 1 while the array counts from 0: `Horas[0]` is "Hora1".
        Horas[j]->name = QStringLiteral("Hora%1").arg(j + 1);
    }
    cab->add<report::Shape>(QRectF(0, 26.5, largura, 0.4), report::ShapeType::HorizontalLine);

    // Its optional children: complaint, physical exam, vital signs.
    BandaQueixa = cab->addChild(9);
    d::rotuloFicha(BandaQueixa, QRectF(0, 0.5, 22, 4), QStringLiteral("Queixa:"), 8, report::Bold);
    Queixa = BandaQueixa->add<report::RichText>(QRectF(22, 0.5, largura - 22, 8));
    Queixa->autoStretch = true;
    BandaExame = cab->addChild(9);
    d::rotuloFicha(BandaExame, QRectF(0, 0.5, 22, 4), QStringLiteral("Exame Físico:"), 8, report::Bold);
    ExameFisico = BandaExame->add<report::RichText>(QRectF(22, 0.5, largura - 22, 8));
    ExameFisico->autoStretch = true;
    BandaSinais = cab->addChild(5);
    d::rotuloFicha(BandaSinais, QRectF(0, 0.5, 22, 4), QStringLiteral("Sinais Vitais:"), 8, report::Bold);
    SinaisVitais = d::rotuloFicha(BandaSinais, QRectF(22, 0.5, 190, 4), QString());
    SinaisVitais->name = QStringLiteral("SinaisVitais");
    Classificacao = d::rotuloFicha(BandaSinais, QRectF(215, 0.5, 66, 4), QStringLiteral("CLASSIFICACAO"), 8, report::Bold);
    Classificacao->name = QStringLiteral("Classificacao");
    // The three bands share one flag. It is read through `this` when the band is about to print,
    // so a value set at the start of a run takes effect although the callback was registered at
    // construction.
    for (report::Band* b : {BandaQueixa, BandaExame, BandaSinais})
        b->beforePrint = [this](report::Band&, bool& imprime) { imprime = sinaisVitais_; };

    ConstroiCorpo();
    ConstroiSumario();
    // The rows are composed in this hook, so `itens_` is filled for the current run before the
    // cursor set up in ConstroiCorpo goes through it.
    beforePrint = [this](report::Report&, bool&) { InicioImpressao(); };
}

// Sets up the body as one detail band with four children: observation, rest and isolation, group
// title and item. A row has a single `tipo`, so at most one child prints for it, and the order of
// the rows in `itens_` decides the order on paper.
void TFicha_Prescricao::ConstroiCorpo()
{
    namespace d = WS_UNIDADE;
    using report::px;
    const qreal largura = page.contentWidth();
    // The cursor and the child bands share `atual_`: the bands read the current row through that
    // index and never search for it. `itens_` is still empty at this point.
    setRows(std::make_unique<CursorDeLinhas<ItemFichaPrescricao>>(itens_, atual_));
    // The height is zero because the detail band has nothing of its own to show; the space a row
    // takes comes from the child that prints.
    report::Band* corpo = addBand(report::BandType::Detail, 0);
    corpo->name = QStringLiteral("Corpo");
    // False when `atual_` is past the end, as with an empty list. The callbacks below index
    // `itens_` only after this test has succeeded, which keeps those reads in range. They capture
    // the lambda by value because it is a local that is gone when they run.
    const auto doTipo = [this](ItemFichaPrescricao::Tipo tipo) {
        return atual_ < itens_.size() && itens_[atual_].tipo == tipo;
    };

    // "Observação:" with the prescription's evolution text.
    report::Band* obs = corpo->addChild(px(23));
    obs->name = QStringLiteral("Observacao");
    d::rotuloFicha(obs, QRectF(0, 0.5, 22, 4), QStringLiteral("Observação:"), 8, report::Bold);
    Observacao = obs->add<report::RichText>(QRectF(22, 0.5, largura - 22, px(23) - 1));
    Observacao->autoStretch = true;
    obs->beforePrint = [doTipo](report::Band&, bool& imprime) { imprime = doTipo(ItemFichaPrescricao::Observacao); };

    // Rest and isolation.
    report::Band* rep = corpo->addChild(px(35));
    rep->name = QStringLiteral("Repouso");
    LabelRepouso = d::rotuloFicha(rep, QRectF(0, 0.5, 22, 4), QStringLiteral("Repouso"), 8, report::Bold);
    Repouso = d::rotuloFicha(rep, QRectF(22, 0.5, largura - 22, 4), QString());
    Repouso->name = QStringLiteral("REPOUSO");
    LabelIsolamento = d::rotuloFicha(rep, QRectF(0, 5, 22, 4), QStringLiteral("Isolamento"), 8, report::Bold);
    Isolamento = d::rotuloFicha(rep, QRectF(22, 5, largura - 22, 4), QString());
    Isolamento->name = QStringLiteral("ISOLAMENTO");
    // Chooses the height from what is filled in. Isolation gives 35 whether or not there is a rest
    // text, because its line sits lower at a fixed position; rest alone gives 18; with neither,
    // the height is 0 and the band is not printed.
    rep->beforePrint = [this, doTipo](report::Band& b, bool& imprime) {
        imprime = doTipo(ItemFichaPrescricao::Repouso);
        if (!imprime)
            return;
        const bool isolamento = !Isolamento->caption.trimmed().isEmpty();
        const bool repouso = !Repouso->caption.isEmpty();
        // The captions are fixed text, so each is switched off when its value is empty; otherwise
        // "Repouso" would print with nothing beside it.
        LabelRepouso->enabled = repouso;
        LabelIsolamento->enabled = isolamento;
        b.height = isolamento ? report::px(35) : repouso ? report::px(18) : 0;
        imprime = b.height > 0;
    };

    // A group's title.
    report::Band* tit = corpo->addChild(px(17));
    tit->name = QStringLiteral("TituloGrupo");
    TituloGrupo = d::rotuloFicha(tit, QRectF(0, 0.3, 120, px(17) - 0.6), QString(), 9, report::Bold | report::Underline);
    TituloGrupo->name = QStringLiteral("TituloGrupo");
    // With titles switched off, only the title of `GrupoOutros` still prints; the other title rows
    // stay in `itens_` but take no space. The height is assigned for every title row, because a 0
    // left by an earlier one would otherwise hide the next.
    tit->beforePrint = [this, doTipo](report::Band& b, bool& imprime) {
        imprime = doTipo(ItemFichaPrescricao::Titulo);
        if (!imprime)
            return;
        const ItemFichaPrescricao& it = itens_[atual_];
        TituloGrupo->caption = it.texto;
        b.height = (titulosVisiveis_ || it.grupo == GrupoOutros) ? report::px(17) : 0;
        imprime = b.height > 0;
    };

    // An item row: icons, text, "Obs" and the twelve schedule cells.
    report::Band* linha = corpo->addChild(4.6);
    linha->name = QStringLiteral("Item");
    Separador = linha->add<report::Shape>(QRectF(0, 0, largura, 0.3), report::ShapeType::HorizontalLine);
    Separador->name = QStringLiteral("Separador");
    IconeAlergia = linha->add<report::Picture>(QRectF(0.3, 0.5, 3, 3));
    IconeAlergia->name = QStringLiteral("IconeAlergia");
    IconeAlergia->stretch = true;
    // The icon pictures never change, so they are assigned once here, and PreparaLinha only
    // switches the controls on or off.
    IconeAlergia->image = d::imagemAlergia();
    IconeAltaVigilancia = linha->add<report::Picture>(QRectF(3.6, 0.5, 3, 3));
    IconeAltaVigilancia->name = QStringLiteral("IconeAltaVigilancia");
    IconeAltaVigilancia->stretch = true;
    IconeAltaVigilancia->image = d::imagemAltaVigilancia();
    TextoItem = linha->add<report::Memo>(QRectF(d::kXTexto, 0.5, d::kLarguraTexto, 3.8));
    TextoItem->name = QStringLiteral("TextoItem");
    // Lets a text of several lines grow beyond the 3.8 mm given to it.
    TextoItem->autoStretch = true;
    ObsItem = d::rotuloFicha(linha, QRectF(d::kXObs, 0.5, d::kLarguraObs, 3.8), QString(), 7);
    ObsItem->name = QStringLiteral("ObsItem");
    // Splits a cell into right-aligned text and a symbol. In the first cell the text runs from 177
    // to about 182.4 and the symbol from about 182.6 to 185.4, just inside the cell's end at
    // 185.7.
    for (int j = 0; j < 12; ++j) {
        const qreal x = d::kXCelulas + j * d::kLarguraCelula;
        TextoCelula[j] = d::rotuloFicha(linha, QRectF(x, 0.5, d::kLarguraCelula - 3.3, 3.8), QString(), 7);
        TextoCelula[j]->alignment = Qt::AlignRight;
        TextoCelula[j]->name = QStringLiteral("Celula%1").arg(j + 1);
        ImagemCelula[j] = linha->add<report::Picture>(QRectF(x + d::kLarguraCelula - 3.1, 0.8, 2.8, 2.8));
        ImagemCelula[j]->stretch = true;
        ImagemCelula[j]->name = QStringLiteral("Simbolo%1").arg(j + 1);
    }
    // Medication-like items and exam requests share this layout. The controls are filled just
    // before the band prints, while `atual_` still points at its row.
    linha->beforePrint = [this, doTipo](report::Band&, bool& imprime) {
        imprime = doTipo(ItemFichaPrescricao::Item) || doTipo(ItemFichaPrescricao::PedidoExame);
        if (imprime)
            PreparaLinha(itens_[atual_]);
    };
}

// Copies one row into the controls of the item band. The same controls serve all item rows, so
// each property that varies is written for both outcomes; setting red or strike-out only when
// suspended would carry it over to the rows after it.
void TFicha_Prescricao::PreparaLinha(const ItemFichaPrescricao& it)
{
    namespace d = WS_UNIDADE;
    Separador->enabled = it.separador;
    IconeAlergia->enabled = it.alergia;
    IconeAltaVigilancia->enabled = it.altaVigilancia && !it.alergia;
    // One memo line per newline in the text. An empty text gives a single empty line, not an empty
    // list.
    TextoItem->lines = it.texto.split(QLatin1Char('\n'));
    // Item text is italic in both cases, and a suspended item adds strike-out to it. Example:
    // after a suspended row, a normal one gets plain italic and black again.
    TextoItem->font = report::font(QStringLiteral("Arial"), 8,
                                   report::Italic | (it.suspenso ? report::StrikeOut : report::Regular));
    TextoItem->color = it.suspenso ? QColor(Qt::red) : QColor(Qt::black);
    ObsItem->caption = it.obs;
    for (int j = 0; j < 12; ++j) {
        const CelulaAprazamento& c = it.celulas[j];
        TextoCelula[j]->enabled = it.comCelulas;
        // A symbol needs both a row with cells and a symbol in this cell, while the text control
        // depends on the row alone and may show an empty caption.
        ImagemCelula[j]->enabled = it.comCelulas && c.simbolo != SimboloAprazamento::Nenhum;
        TextoCelula[j]->caption = c.texto;
        TextoCelula[j]->font = report::font(QStringLiteral("Arial"), 7, c.negrito ? report::Bold : report::Regular);
        // Assigned even when the control is off: for `Nenhum` this is the null image, so no symbol
        // from the row before stays behind.
        ImagemCelula[j]->image = d::imagemSimbolo(c.simbolo);
    }
}

// Builds what follows the body: the symbol legend, the nursing list and the stamp in one summary
// band, the justifications in a second one, and the page footer. The texts are created empty and
// filled during a run.
void TFicha_Prescricao::ConstroiSumario()
{
    namespace d = WS_UNIDADE;
    using report::px;
    const qreal largura = page.contentWidth();

    BandaSumario = addBand(report::BandType::Summary, px(75));
    BandaSumario->name = QStringLiteral("Sumario");
    const struct {
        SimboloAprazamento s;
        const char* palavra;
    } simbolos[] = {{SimboloAprazamento::Aprazado, "Aprazado"},
                    {SimboloAprazamento::Checado, "Checado"},
                    {SimboloAprazamento::Rodelado, "Rodelado"}};
    qreal y = 1;
    // The legend takes its pictures from the same function as the cells, so a redrawn symbol
    // changes in both. The lines fall at y 1, 5 and 9, left of the nursing list that starts at 28.
    for (const auto& s : simbolos) {
        auto* p = BandaSumario->add<report::Picture>(QRectF(0, y, 3, 3));
        p->stretch = true;
        p->image = d::imagemSimbolo(s.s);
        d::rotuloFicha(BandaSumario, QRectF(4, y, 22, 3.5), QString::fromLatin1(s.palavra), 7);
        y += 4;
    }
    ListaEnfermagem = BandaSumario->add<report::Memo>(QRectF(28, 1, 120, px(70)));
    ListaEnfermagem->name = QStringLiteral("ListaEnfermagem");
    ListaEnfermagem->font = report::font(QStringLiteral("Arial"), 7);
    ListaEnfermagem->autoStretch = true;
    Assinatura = BandaSumario->add<report::Picture>(QRectF(180, 0.5, 60, px(50)));
    Assinatura->name = QStringLiteral("Assinatura");
    Assinatura->enabled = false;
    // Unlike the other pictures of the sheet, the signature is not stretched; it is centred in its
    // box instead, so that small and large scans share the same middle.
    Assinatura->stretch = false;
    Assinatura->center = true;
    LinhaCarimbo = BandaSumario->add<report::Shape>(QRectF(165, px(54), 90, 0.4), report::ShapeType::HorizontalLine);
    LinhaCarimbo->name = QStringLiteral("LinhaCarimbo");
    NomeMedico = d::rotuloFicha(BandaSumario, QRectF(150, px(56), 120, 4), QString(), 8, report::Bold);
    NomeMedico->alignment = Qt::AlignHCenter;
    NomeMedico->name = QStringLiteral("NomeMedico");
    // Right-aligned to end at 208, next to the slash at 209 and the state at 213, so the three
    // read as one text whatever the length of the number.
    CRM = d::rotuloFicha(BandaSumario, QRectF(170, px(70), 38, 4), QString());
    CRM->alignment = Qt::AlignRight;
    CRM->name = QStringLiteral("CRM");
    BarraCRM = d::rotuloFicha(BandaSumario, QRectF(209, px(70), 3, 4), QStringLiteral("/"));
    BarraCRM->name = QStringLiteral("BarraCRM");
    UFCRM = d::rotuloFicha(BandaSumario, QRectF(213, px(70), 20, 4), QString());
    UFCRM->name = QStringLiteral("UFCRM");

    // The justifications of suspended medications: printed once a suspension enabled it.
    BandaJustificativa = addBand(report::BandType::Summary, 8);
    BandaJustificativa->name = QStringLiteral("Justificativas");
    // Kept as a band of its own so that it can be switched on without touching the stamp. It
    // starts off, so a sheet without suspensions shows no empty heading.
    BandaJustificativa->enabled = false;
    d::rotuloFicha(BandaJustificativa, QRectF(0, 0.5, 90, 4), QStringLiteral("Justificativas Medicações Suspensas:"), 8,
                   report::Bold);
    QRJustificativa = BandaJustificativa->add<report::Memo>(QRectF(0, 4.5, largura, 3.5));
    QRJustificativa->name = QStringLiteral("QRJustificativa");
    QRJustificativa->font = report::font(QStringLiteral("Arial"), 7);
    QRJustificativa->autoStretch = true;

    // Page footer.
    report::Band* rodape = addBand(report::BandType::PageFooter, 5);
    rodape->name = QStringLiteral("Rodape");
    rodape->add<report::Shape>(QRectF(0, 0, largura, 0.3), report::ShapeType::HorizontalLine);
    LabelDataImpressao = d::rotuloFicha(rodape, QRectF(0, 0.8, 9, 3.5), QStringLiteral("Data: "), 7);
    DataImpressao = rodape->add<report::SystemData>(QRectF(9, 0.8, 17, 3.5), report::SystemKind::Date);
    LabelHoraImpressao = d::rotuloFicha(rodape, QRectF(27, 0.8, 13, 3.5), QStringLiteral("Horário: "), 7);
    HoraImpressao = rodape->add<report::SystemData>(QRectF(40, 0.8, 14, 3.5), report::SystemKind::Time);
    // These two controls are not made by `rotuloFicha`, so they need the font set by hand to match
    // the 7-point labels around them; the page number below gets the same treatment.
    for (report::SystemData* s : {DataImpressao, HoraImpressao})
        s->font = report::font(QStringLiteral("Arial"), 7);
    d::rotuloFicha(rodape, QRectF(56, 0.8, 13, 3.5), QStringLiteral("Página:"), 7);
    auto* pag = rodape->add<report::SystemData>(QRectF(69, 0.8, 10, 3.5), report::SystemKind::PageNumber);
    pag->font = report::font(QStringLiteral("Arial"), 7);
    d::rotuloFicha(rodape, QRectF(80, 0.8, 20, 3.5), QStringLiteral("Nº prescrição:"), 7);
    PrescricaoRodape = d::rotuloFicha(rodape, QRectF(100, 0.8, 18, 3.5), QString(), 7);
    PrescricaoRodape->name = QStringLiteral("PrescricaoRodape");
    d::rotuloFicha(rodape, QRectF(119, 0.8, 15, 3.5), QStringLiteral("Digitador:"), 7);
    Digitador = d::rotuloFicha(rodape, QRectF(134, 0.8, 55, 3.5), QString(), 7);
    Digitador->name = QStringLiteral("Digitador");
    d::rotuloFicha(rodape, QRectF(190, 0.8, 14, 3.5), QStringLiteral("Impresso:"), 7);
    Impresso = d::rotuloFicha(rodape, QRectF(204, 0.8, 52, 3.5), QString(), 7);
    Impresso->name = QStringLiteral("Impresso");
    // The footer has its own hook, which runs when the band is about to print and not at the start
    // of the report.
    rodape->beforePrint = [this](report::Band&, bool&) { RodapeAntesDeImprimir(); };
}
