/*
 * Builds and renders the printed sheet of one prevention record. The constructor lays out the
 * bands a single time and enters the value labels in valores_ under the column they show. Prepara
 * then reads the record, its bed and its lesion rows, fills the labels and renders; Visualiza runs
 * Prepara and opens the preview on the result. INDICE, the two pictures and NomeRegiao are inputs,
 * so they have to be set before either call. The lesion texts are not filled in advance: the
 * detail band builds them from the current row of Pele while render runs.
 */
#include "inpatient/wounds/prevencao/xFicha_Prevencao2.h"

#include <QTextCursor>
#include <QTextDocument>

#include "core/globalpac.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "inpatient/wounds/prevencao/xTextosPrevencao.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// Escapes first and replaces the spaces second: the other way round, the ampersand of the inserted
// entity would itself be escaped and show as text. The hard spaces keep runs of blanks, which HTML
// would otherwise fold into one, so columns set in Courier New stay aligned.
QString html(const QString& t)
{
    return t.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
}

// Snapshot of the row the data set stands on, keyed by field name, which is the form
// LinhasLesaoPele takes. The keys of a QVariantMap are case sensitive, so readers must spell a
// column as the data set does.
QVariantMap linhaAtual(db::DataSet& ds)
{
    QVariantMap m;
    for (const auto& f : ds.fields())
        m.insert(f->fieldName(), f->value());
    return m;
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_Prevencao2::TFicha_Prevencao2()
{
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    headerOnFirstPage = true;
    footerOnLastPage = true;
    printIfEmpty = true;
    // Printable width expressed in the layout's own units, so that px(largura) spans the page. It
    // has to be taken after the paper and orientation are set, because both change the content
    // width.
    const qreal largura = page.contentWidth() / px(1);
    const auto fonte = [](const char* nome, int tamanho, int estilo = 0) {
        return report::font(QString::fromLatin1(nome), tamanho, estilo);
    };
    // The height follows the font: a size 8 label is 14 units high and a size 12 label 18, so a
    // larger font needs no second number at the call.
    const auto rotulo = [&](report::Band* b, qreal x, qreal y, qreal w, const QString& texto, const QFont& f) {
        report::Label* l = b->addLabel(QRectF(px(x), px(y), px(w), px(f.pointSizeF() + 6)), texto);
        l->font = f;
        return l;
    };
    // The name is both the label's name and its key in valores_, and Prepara looks the same key up
    // in Registro. It must match a column or alias of the query, or the label prints blank. A
    // second label with the same name would take the first one's place in the map, and the first
    // would then stay empty.
    const auto valor = [&](report::Band* b, qreal x, qreal y, qreal w, const char* nome, const QFont& f) {
        report::Label* l = rotulo(b, x, y, w, QString(), f);
        l->name = QString::fromLatin1(nome);
        valores_.insert(l->name, l);
        return l;
    };
    const QFont courier = fonte("Courier New", 9);

    report::Band* cabecalho = addBand(report::BandType::PageHeader, px(109));
    // Only the frame is made here; the handles kept in empresa_ are filled by Prepara on each run,
    // and the footer's handles in rodape_ work the same way.
    empresa_ = modelosdoc::MontaCabecalhoEmpresa(*cabecalho, 730);
    rotulo(cabecalho, 841, 6, 54, QStringLiteral("Número:"), courier);
    valor(cabecalho, 895, 4, 150, "INDICE", fonte("Arial", 12, report::Bold));
    rotulo(cabecalho, 841, 27, 35, QStringLiteral("CPS..:"), courier);
    valor(cabecalho, 876, 25, 170, "CODIGOCPS", fonte("Arial", 12, report::Bold));
    auto* linha = cabecalho->add<report::Shape>(QRectF(px(107), px(77), px(939), px(2)), report::ShapeType::HorizontalLine);
    (void)linha;
    report::Label* titulo = rotulo(cabecalho, 251, 81, 520, QStringLiteral("Prevenção de Lesão de Pele"),
                                   fonte("Arial", 14, report::Bold | report::Italic));
    titulo->color = QColor(0, 0, 128);
    rotulo(cabecalho, 806, 86, 108, QStringLiteral("Data da Avaliação:"), fonte("Arial", 8));
    valor(cabecalho, 914, 86, 132, "DATA", fonte("Arial", 8, report::Bold));

    report::Band* pacienteBanda = addBand(report::BandType::Title, px(69));
    auto* caixa = pacienteBanda->add<report::Shape>(QRectF(px(4), px(3), px(582), px(62)));
    caixa->penWidth = px(2);
    const QFont arial = fonte("Arial", 8);
    const QFont negrito = fonte("Arial", 8, report::Bold);
    rotulo(pacienteBanda, 10, 8, 60, QStringLiteral("Paciente:"), negrito)->alignment = Qt::AlignRight;
    valor(pacienteBanda, 74, 8, 60, "CODIGOPAC", arial);
    valor(pacienteBanda, 136, 8, 440, "A_NOME", negrito);
    rotulo(pacienteBanda, 10, 26, 60, QStringLiteral("Ala:"), negrito)->alignment = Qt::AlignRight;
    // Ward and bed stay out of valores_ because they come from a second query, whose A_NOME and
    // A_NOME1 would clash with the patient's and the plan's names in Registro.
    w_Ala = rotulo(pacienteBanda, 74, 26, 250, QString(), arial);
    rotulo(pacienteBanda, 330, 26, 40, QStringLiteral("Leito:"), negrito);
    w_Leito = rotulo(pacienteBanda, 372, 26, 200, QString(), arial);
    rotulo(pacienteBanda, 10, 44, 60, QStringLiteral("Convênio:"), negrito)->alignment = Qt::AlignRight;
    valor(pacienteBanda, 74, 44, 250, "A_NOME1", arial);
    rotulo(pacienteBanda, 330, 44, 36, QStringLiteral("Nasc:"), negrito);
    valor(pacienteBanda, 368, 44, 90, "NASC", arial);
    rotulo(pacienteBanda, 460, 44, 40, QStringLiteral("Idade:"), negrito);
    // Idade is no column of the query: the general loop in Prepara leaves it blank and a later
    // statement there computes it.
    valor(pacienteBanda, 502, 44, 70, "Idade", arial);

    // The box grows with its lines, so that no inspection line is lost; the pictures sit
    // beside it and the patient block.
    report::Band* avaliacao = pacienteBanda->addChild(px(184));
    QRRichText1 = avaliacao->add<report::RichText>(QRectF(px(3), px(6), px(580), px(172)));
    QRRichText1->font = courier;
    QRRichText1->autoStretch = true;
    QRRichText1->frame.bottom = true;
    QRImage1 = avaliacao->add<report::Picture>(QRectF(px(589), px(0), px(233), px(178)));
    QRImage2 = avaliacao->add<report::Picture>(QRectF(px(823), px(0), px(222), px(178)));
    QRImage1->stretch = QRImage2->stretch = true;

    // Each block is added as a child of the one before (patient, assessment box, hours, measures),
    // so the inspection text can stretch and the blocks after it still follow in order.
    report::Band* horas = avaliacao->addChild(px(50));
    rotulo(horas, 3, 26, 200, QStringLiteral("PRESCRIÇÃO"), fonte("Courier New", 10, report::Bold));
    auto* quadro = horas->add<report::Shape>(QRectF(px(638), px(1), px(407), px(48)));
    quadro->penWidth = px(2);
    auto* aprazamento = rotulo(horas, 638, 3, 407, QStringLiteral("APRAZAMENTO"), fonte("Arial", 12, report::Bold));
    aprazamento->alignment = Qt::AlignHCenter;
    auto* traco = horas->add<report::Shape>(QRectF(0, px(23), px(largura), px(2)), report::ShapeType::HorizontalLine);
    traco->penWidth = px(2);
    // Left edges and captions pair by index: position 0 puts "08" at 650, position 11 puts "06" at
    // 1016. Adding an hour means extending both arrays, the loop bound and the separators below.
    const int esquerdas[] = {650, 684, 718, 752, 782, 814, 849, 884, 916, 949, 983, 1016};
    const char* rotulosHoras[] = {"08", "10", "12", "14", "16", "18", "20", "22", "24", "02", "04", "06"};
    for (int i = 0; i < 12; ++i)
        rotulo(horas, esquerdas[i], 28, 24, QString::fromLatin1(rotulosHoras[i]),
               fonte("Arial", 8, report::Bold | report::Italic));
    // Eleven separators for twelve hours, each lying between two neighbouring left edges: 673
    // falls between 650 and 684.
    for (int x : {673, 707, 741, 774, 806, 838, 873, 906, 938, 972, 1006}) {
        auto* v = horas->add<report::Shape>(QRectF(px(x), px(24), px(2), px(25)), report::ShapeType::VerticalLine);
        v->penWidth = px(2);
    }

    report::Band* medidas = horas->addChild(px(25));
    // Both memos start one line high and stretch. They stay level only while they hold matching
    // numbers of lines, which is why Prepara hands the count of the left one to the function that
    // fills the right one.
    QRMemo1 = medidas->add<report::Memo>(QRectF(px(3), px(3), px(629), px(14)));
    QRMemo1->font = fonte("Courier New", 9);
    QRMemo1->autoStretch = true;
    QRMemo2 = medidas->add<report::Memo>(QRectF(px(638), px(1), px(407), px(14)));
    QRMemo2->font = fonte("Courier New", 9);
    QRMemo2->alignment = Qt::AlignRight;
    QRMemo2->frame.setAll(true);
    QRMemo2->autoStretch = true;

    // A data set of the report's own, apart from the one on the screen, so walking it for the
    // print does not move the lesion row the user stands on. It uses the shared connection and
    // transaction and has no parent, hence the delete in the destructor.
    Pele = new db::DataSet(Dados ? Dados->conexoes().Fatura : nullptr, Dados ? Dados->conexoes().TransFatura : nullptr);
    Pele->sql().setLines({QStringLiteral("SELECT * FROM PELE WHERE PELE = :INDICE ORDER BY INDICE DESC")});
    setDataSet(Pele);

    // The group key is computed from the current row of Pele each time it is asked for, and the
    // heading below sets its caption just before printing for the same reason: at construction
    // there is no row yet.
    report::GroupBand* grupo = addGroup(px(23), [this] { return QVariant(nomeRegiao()); });
    report::Label* regiao = rotulo(grupo, 30, 2, 200, QString(), fonte("Courier New", 10));
    regiao->frame.setAll(true);
    regiao->beforePrint = [this, regiao](report::Control&, bool&) { regiao->caption = nomeRegiao(); };

    report::Band* detalhe = addBand(report::BandType::Detail, px(28));
    TextoPrincipal = detalhe->add<report::RichText>(QRectF(px(7), px(1), px(1028), px(24)));
    TextoPrincipal->font = fonte("Courier New", 10);
    TextoPrincipal->autoStretch = true;
    TextoPrincipal->frame.bottom = true;
    // Runs for each lesion row during render and replaces the text of the one shared control.
    // Titles come out blue and bold, other lines plain, each closed by a line break. The texts go
    // through html() because they may hold characters such as the less-than sign, which setHtml
    // would read as markup.
    detalhe->beforePrint = [this](report::Band&, bool&) {
        namespace d = WS_UNIDADE;
        QString corpo;
        for (const LinhaLesaoPele& l : LinhasLesaoPele(d::linhaAtual(*Pele))) {
            corpo += l.titulo ? QStringLiteral("<b><font color=\"#0000ff\">%1</font></b><br>").arg(d::html(l.texto))
                              : d::html(l.texto) + QStringLiteral("<br>");
        }
        TextoPrincipal->setHtml(corpo);
    };

    report::Band* assinatura = addBand(report::BandType::Summary, px(61));
    assinatura->alignToBottom = true;
    auto* traco2 = assinatura->add<report::Shape>(QRectF(px(321), px(35), px(383), px(2)), report::ShapeType::HorizontalLine);
    traco2->penWidth = px(2);
    rotulo(assinatura, 321, 40, 383, QStringLiteral("ENFERMEIRO/ COREN (Assinatura e carimbo)"), arial)->alignment =
        Qt::AlignHCenter;

    report::Band* rodape = addBand(report::BandType::PageFooter, px(31));
    rodape_ = modelosdoc::MontaRodapeModelos(*rodape, largura, QStringLiteral("Ficha_Prevencao2"));
    w_Rodape6 = rodape_.usuario;
}

TFicha_Prevencao2::~TFicha_Prevencao2()
{
    delete Pele;
}

// Gives an empty name while Pele is closed or has no rows, a case that does occur because the
// sheet also prints without lesions. With no NomeRegiao set, region 12 prints as "12".
QString TFicha_Prevencao2::nomeRegiao() const
{
    if (!Pele || !Pele->active() || Pele->isEmpty())
        return {};
    const int parte = Pele->field(QStringLiteral("PARTEDOCORPO")).asInteger();
    return NomeRegiao ? NomeRegiao(parte) : QString::number(parte);
}

// Written to be run again on the same instance: the record labels are assigned on each run, blanks
// included, so nothing of the previous patient stays on the sheet. Without Dados, Registro is an
// empty map and those labels print empty.
void TFicha_Prevencao2::Prepara()
{
    // The attendance, patient and plan are joined on the left, so that a record whose
    // attendance or plan row is gone still prints its own columns.
    Registro = Dados ? agenda::Linha(*Dados,
                                     QStringLiteral("SELECT I.*, C.CODIGOPAC, P.A_NOME, CV.A_NOME AS A_NOME1, P.NASC "
                                                    "FROM PELE_INFO I "
                                                    "LEFT JOIN CPS1 C ON (C.CODIGOCPS = I.CODIGOCPS) "
                                                    "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                                                    "LEFT JOIN CONVENIO CV ON (CV.CONVENIO = C.CONVENIO) "
                                                    "WHERE I.INDICE = :INDICE"),
                                     {{QStringLiteral("INDICE"), INDICE}})
                     : QVariantMap();
    // The descending order with FIRST 1 picks the latest bed entry of the attendance. When no
    // record was found the query is skipped, cama stays empty and both captions become blank.
    QVariantMap cama;
    if (Dados && Registro.contains(QStringLiteral("CODIGOCPS")))
        cama = agenda::Linha(*Dados,
                             QStringLiteral("SELECT FIRST 1 A.A_NOME, L.A_NOME AS A_NOME1 FROM INTER4 I "
                                            "LEFT JOIN ALAS A ON (A.A_ALA = I.A_ALA) "
                                            "LEFT JOIN LEITOS L ON (L.LEITO = I.LEITO) "
                                            "WHERE I.CODIGOINT = :CODIGOINT ORDER BY I.DATA DESC, I.HORA DESC"),
                             {{QStringLiteral("CODIGOINT"), Registro.value(QStringLiteral("CODIGOCPS"))}});
    w_Ala->caption = cama.value(QStringLiteral("A_NOME")).toString();
    w_Leito->caption = cama.value(QStringLiteral("A_NOME1")).toString();

    const QDateTime data = Registro.value(QStringLiteral("DATA")).toDateTime();
    const QDate nasc = Registro.value(QStringLiteral("NASC")).toDate();
    // The general pass comes first and the three statements after it overwrite DATA, NASC and
    // Idade. In reverse order the loop would put back Qt's default date text and an empty age.
    for (auto it = valores_.begin(); it != valores_.end(); ++it)
        it.value()->caption = Registro.value(it.key()).toString();
    valores_.value(QStringLiteral("DATA"))->caption =
        data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString();
    valores_.value(QStringLiteral("NASC"))->caption = nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // Age is counted up to the date of the assessment, not to today, so an old record reprinted
    // later shows the same age. If either date is missing it stays blank.
    valores_.value(QStringLiteral("Idade"))->caption =
        nasc.isValid() && data.isValid() ? QString::number(globalpac::IdadeAnos(data.date(), nasc)) : QString();

    QRRichText1->setPlainText(LinhasAvaliacaoPrevencao(Registro).join(QLatin1Char('\n')));
    const QStringList medidas = LinhasMedidasPrevencao(Registro);
    QRMemo1->lines = medidas;
    QRMemo2->lines = LinhasAprazamentoPrevencao(int(medidas.size()));
    QRImage1->image = Frente;
    QRImage2->image = Costas;

    modelosdoc::PreencheCabecalhoEmpresa(empresa_);
    modelosdoc::PreencheRodapeModelos(rodape_);
    // Must follow PreencheRodapeModelos, which works on the same label: the APELIDO of the logged
    // Vendedor row replaces the caption only when it is not blank.
    if (Dados && Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()) {
        const db::Field* apelido = Dados->Vendedor->findField(QStringLiteral("APELIDO"));
        if (apelido && !apelido->asString().trimmed().isEmpty())
            w_Rodape6->caption = apelido->asString();
    }
    // The set may still be open from the last print, so it is closed before the parameter changes;
    // the open then runs the query for the new INDICE, and render starts from the first row.
    Pele->close();
    Pele->param(QStringLiteral("INDICE")).setValue(INDICE);
    Pele->open();
    Pele->first();
    render();
    // After render the control still holds the text of the last lesion row; it is emptied so that
    // the next run does not begin with it.
    TextoPrincipal->setPlainText(QString());
}

void TFicha_Prevencao2::Visualiza()
{
    // Has to come before the window is built, since the preview is given the document that Prepara
    // renders.
    Prepara();
    // At actual size, not page width; printing from it prints the pages it shows.
    report::PreviewWindow janela(document());
    janela.setZoom(1);
    ui::Modal::exec(janela);
}
