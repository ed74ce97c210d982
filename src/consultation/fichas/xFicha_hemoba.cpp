/*
 * Draws the first page of the transfusion request and fills it from one HEMOCOMPONENTE row. The
 * constructor lays out the fixed texts, boxes and fields once, in design pixels, and keeps
 * pointers to the labels whose text or position changes from print to print. Prepara hands
 * Preenche to the base class as a callback; Preenche blanks the page, reads the request, then the
 * attendance data, then the ward and bed, and writes the captions. Named fields are written
 * through campos, while ticks, diagnosis and ward are set straight on their labels. Reading, mark
 * and drawing helpers are free functions, apart from the file-local frame and product table.
 */
#include "consultation/fichas/xFicha_hemoba.h"

#include <QDir>

#include "core/xRotinasGrade.h"
#include "data/cadastros/xRegrasCadastros.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Takes design pixels and converts each measure with report::px, so callers must not pass values
// that are already converted.
void moldura(report::Band* b, qreal x, qreal y, qreal w, qreal h)
{
    b->add<report::Shape>(QRectF(report::px(x), report::px(y), report::px(w), report::px(h)));
}

// The order is a contract: an index here is also the index in Processos::ch and cp and in the
// column lists Preenche reads. Platelets use the first three entries and plasma only the first, so
// "lavagem" has to stay last and "aliquotagem" first.
const char* const kProcessos[] = {"aliquotagem", "filtração", "irradiação", "lavagem"};

// Builds the whole caption, box and process name together, so ticking a box means replacing its
// text. For example (1, true, false) gives "( X ) filtração", and with doisEspacos it gives "(  X
// ) filtração". The last argument has no effect on an unticked box. i must be 0 to 3.
QString caixaProcesso(int i, bool marcado, bool doisEspacos)
{
    const QString marca = !marcado ? QStringLiteral("(   ) ") : doisEspacos ? QStringLiteral("(  X ) ") : QStringLiteral("( X ) ");
    return marca + QString::fromUtf8(kProcessos[i]);
}

// The products table with its process boxes (the request's and the stub's copy).
void tabelaProdutos(report::Band* b, qreal y, qreal w, TFicha_hemoba::Processos& p, CamposFicha& campos, const QString& sufixo)
{
    TextoHemoba(b, 0, y, 200, QStringLiteral("Produto"), 7, report::Bold);
    TextoHemoba(b, 200, y, 120, QString::fromUtf8("N° unidades ou volume (mL)"), 7, report::Bold);
    TextoHemoba(b, 330, y, w - 330, QString::fromUtf8("Processo de modificação a ser realizado no hemocomponente"), 7,
                report::Bold);
    // One entry per row: the printed name, the volume column that names its field, and how many
    // process boxes it gets. The counts must not exceed the arrays of Processos: 4 for ch, 1 for
    // pf, 3 for cp.
    const struct {
        const char* produto;
        const char* coluna;
        int processos;
    } linhas[] = {{"CONCENTRADO DE HEMÁCIAS", "CH_VOLUME", 4}, {"PLASMA FRESCO", "PF_VOLUME", 1},
                  {"CONCENTRADO DE PLAQUETAS", "CP_VOLUME", 3}, {"CRIOPRECIPTADO ", "CPTDO_VOLUME", 0}};
    // Rows start 14 under the headings and are 16 high, so the table ends at y + 78. The request's
    // copy at 378 ends at 456, just above the modality at 460; the stub's at 874 ends at 952,
    // exactly where the receipt boxes begin.
    qreal yy = y + 14;
    for (int l = 0; l < 4; ++l) {
        moldura(b, 0, yy, w, 16);
        TextoHemoba(b, 2, yy + 2, 196, QString::fromUtf8(linhas[l].produto));
        // The suffix keeps the two copies apart in campos: "CH_VOLUME" on the request,
        // "CH_VOLUME2" on the stub. Preenche builds the same names when it writes the volumes.
        campos.campo(b, 200, yy + 2, 0, 120, QString(), QString::fromLatin1(linhas[l].coluna) + sufixo, true);
        for (int i = 0; i < linhas[l].processos; ++i) {
            // Boxes stand 95 apart from x 330, so the four red cell boxes start at 330, 425, 520
            // and 615. The label is kept because Preenche rewrites its caption on each print. The
            // fourth product has no processes, so the last branch below is reached for platelets
            // alone.
            report::Label* c = TextoHemoba(b, 330 + i * 95, yy + 2, 95, caixaProcesso(i, false, false));
            if (l == 0)
                p.ch[i] = c;
            else if (l == 1)
                p.pf = c;
            else
                p.cp[i] = c;
        }
        yy += 16;
    }
}

}  // namespace WS_UNIDADE
}  // namespace

AlaLeitoHemoba LeAlaLeitoHemoba(int codigocps)
{
    AlaLeitoHemoba r;
    // The stay's first row by INTER4NO decides whether there is a bed at all. No row, or a null or
    // zero LEITO, returns both names empty, and the fields print blank.
    const QVariantMap estadia = LinhaFicha(QStringLiteral("SELECT FIRST 1 LEITO FROM INTER4 WHERE CODIGOINT = :C ORDER BY INTER4NO"),
                                           {{QStringLiteral("C"), codigocps}});
    if (estadia.isEmpty() || estadia.value(QStringLiteral("LEITO")).toInt() == 0)
        return r;
    // The newest row by date and time supplies the names. The inner joins drop rows without a
    // matching ward or bed before FIRST 1 picks, so an older row that joins is used ahead of a
    // newer one that does not. The emergency texts appear when no row joins.
    const QVariantMap leito = LinhaFicha(
        QStringLiteral("SELECT FIRST 1 I.DATA, I.DATAFIM, I.HORAFIM, I.CODIGOINT, I.LEITO, A.A_NOME AS NOMEALA, "
                       "L.A_NOME AS NOMELEITO FROM INTER4 I INNER JOIN ALAS A ON (A.A_ALA = I.A_ALA) "
                       "INNER JOIN LEITOS L ON (L.LEITO = I.LEITO) WHERE (I.CODIGOINT = :C) ORDER BY DATA DESC, HORA DESC"),
        {{QStringLiteral("C"), codigocps}});
    r.ala = leito.isEmpty() ? QStringLiteral("Emergência") : ValorFicha(leito.value(QStringLiteral("NOMEALA")));
    r.leito = leito.isEmpty() ? QStringLiteral("Leito de Observação") : ValorFicha(leito.value(QStringLiteral("NOMELEITO")));
    return r;
}

QString DiagnosticoHemoba(const QString& cid, int limite)
{
    // An empty code skips the query and gives a null string.
    if (cid.trimmed().isEmpty())
        return {};
    const QString d = ValorFicha(
        LinhaFicha(QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :CID"), {{QStringLiteral("CID"), cid.trimmed()}})
            .value(QStringLiteral("DESCR")));
    // left() returns the whole text when it is shorter than the limit, so a limit of 40 changes
    // nothing in a 25-character description.
    return limite > 0 ? d.left(limite) : d;
}

MarcaHemoba MarcaAntecedenteHemoba(const QString& flag)
{
    // Blanks around the flag are ignored but case is not: " S " is Sim, while "s" or an empty flag
    // is Nao. One of the two boxes is therefore marked for these questions even when nothing was
    // recorded.
    return flag.trimmed() == QLatin1String("S") ? MarcaHemoba::Sim : MarcaHemoba::Nao;
}

MarcaHemoba MarcaReacaoHemoba(const QString& flag)
{
    // A reaction nobody recorded is not claimed either way.
    const QString f = flag.trimmed();
    // Any value other than "S" or "N", lowercase letters included, ends as Nenhuma, which hides
    // the X.
    return f == QLatin1String("S") ? MarcaHemoba::Sim : f == QLatin1String("N") ? MarcaHemoba::Nao : MarcaHemoba::Nenhuma;
}

report::Label* TextoHemoba(report::Band* b, qreal x, qreal y, qreal w, const QString& t, qreal pontos, int estilo)
{
    // The label height follows the type size at 1.8 design pixels per point: 7 points give 12.6,
    // which fits the 14 and 16 pixel rows of the page. Text that wraps to more lines needs
    // wordWrap set on the returned label, as several callers do.
    report::Label* l = b->addLabel(QRectF(report::px(x), report::px(y), report::px(w), report::px(pontos * 1.8)), t);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

qreal GradeHemoba(report::Band* b, qreal y, qreal w, const QStringList& titulos, int linhas, qreal altura)
{
    // Columns share the width equally. Each one draws its heading cell and then its empty cells
    // below, so row l sits at y + l * altura, with row 0 being the heading.
    const qreal largura = w / titulos.size();
    for (int c = 0; c < titulos.size(); ++c) {
        b->add<report::Shape>(QRectF(report::px(c * largura), report::px(y), report::px(largura), report::px(altura)));
        TextoHemoba(b, c * largura + 2, y + 2, largura - 4, titulos.at(c), 6, report::Bold)->wordWrap = true;
        for (int l = 1; l <= linhas; ++l)
            b->add<report::Shape>(
                QRectF(report::px(c * largura), report::px(y + l * altura), report::px(largura), report::px(altura)));
    }
    // Counts the heading as a row: from y 100 with 3 rows of 16 the result is 164, where the next
    // block can start.
    return y + (linhas + 1) * altura;
}

void CabecalhoHemoba(report::Band* b, qreal w, const QString& legendaPagina, const QString& pagina)
{
    // The title lines are centred in a fixed strip from x 140 to 440, which clears the 120-wide
    // logo at the left. The form code and page number are measured back from w instead, so they
    // stay at the right edge.
    TextoHemoba(b, 140, 2, 300, QStringLiteral("FORMULÁRIO"), 9, report::Bold)->alignment = Qt::AlignHCenter;
    TextoHemoba(b, 140, 18, 300, QStringLiteral("SOLICITAÇÃO DE TRANSFUSÃO DE "), 10, report::Bold)->alignment =
        Qt::AlignHCenter;
    TextoHemoba(b, 140, 34, 300, QStringLiteral("HEMOCOMPONENTES"), 10, report::Bold)->alignment = Qt::AlignHCenter;
    TextoHemoba(b, w - 110, 2, 50, QStringLiteral("STH"), 9, report::Bold);
    TextoHemoba(b, w - 110, 18, 50, QStringLiteral("Rev.1"));
    TextoHemoba(b, w - 55, 18, 25, legendaPagina);
    TextoHemoba(b, w - 28, 18, 28, pagina);
}

QString FiguraLogoHemoba()
{
    return QStringLiteral("hemoba.bmp");
}

TFicha_hemoba::TFicha_hemoba()
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("SOLICITAÇÃO DE TRANSFUSÃO DE HEMOCOMPONENTES");
    page.setPaper(report::Paper::A4);
    page.margins = {8, 8, 8, 8};
    // The content width is brought back to design pixels, the unit of the coordinates below. Boxes
    // that end a row take "w - x" as width and so reach the right margin whatever the paper gives.
    const qreal w = page.contentWidth() / px(1);
    // The whole page is one band 1027 high. The lowest boxes start at 952 and are 32 high, ending
    // at 984, so anything added underneath has to fit in what remains.
    report::Band* b = addBand(report::BandType::Detail, px(1027));
    b->name = QStringLiteral("DetailBand1");
    // 1. Heading.
    LogoEmpresa = b->add<report::Picture>(QRectF(0, 0, px(120), px(50)));
    // Both pictures occupy the same rectangle; Preenche enables one and disables the other
    // according to LogoFixo, so they never print over each other.
    LogoEmpresa->stretch = LogoEmpresa->keepRatio = true;
    LogoHemoba = b->add<report::Picture>(QRectF(0, 0, px(120), px(50)));
    LogoHemoba->stretch = LogoHemoba->keepRatio = true;
    CabecalhoHemoba(b, w, QStringLiteral("Pág."), QStringLiteral("1/2"));
    // 2.-6. Identification boxes.
    const struct {
        qreal x, y, w;
        const char* legenda;
        const char* nome;
    } caixas[] = {
        {0, 56, 330, "Hospital/Unidade de Saúde", "RAZAOSOCIAL"},
        {330, 56, 160, "Telefone de contato da Unidade", "TELEFONE_EMP"},
        {490, 56, 110, "Data", "DATA"},
        {600, 56, w - 600, "Hora", "HORA"},
        {0, 88, 450, "Nome do Paciente (Completo e Legível)", "A_NOME"},
        {450, 88, w - 450, "Convênio especifique:", "CONVENIO"},
        {0, 120, 360, "Nome Social (Completo e Legível)", "APELIDO"},
        {360, 120, w - 360, "Nome da Genitora (Completo e Legível) -", "MAE"},
        {0, 152, 250, "Unidade / Setor de internação", "NOMEALA"},
        {250, 152, 130, "Leito", "NOMELEITO"},
        {380, 152, 120, "Prontuário", "CODIGOCPS"},
        {500, 152, w - 500, "Cartão SUS", "MATRICULA"},
        {0, 184, 400, "Endereço de residência do paciente", "ENDERECO"},
        {400, 184, 70, "Nº", "NUMERO"},
        {470, 184, w - 470, "Bairro", "BAIRRO"},
        {0, 216, 110, "CEP", "CEP"},
        {110, 216, 110, "Estado de origem", "UF"},
        {220, 216, 200, "Município de origem", "CIDADE"},
        {420, 216, 130, "IBGE (município)", "CIDADEIBGE"},
        {550, 216, w - 550, "Código de Etnia (paciente indígenas)", "ETNIA"},
        {0, 248, 90, "Nascimento", "NASC"},
        {90, 248, 70, "Sexo", "SEXO"},
        {160, 248, 60, "Peso", "PESO"},
        {220, 248, 80, "Raça", "RACA"},
        {300, 248, 50, "Ht", "HT"},
        {350, 248, 50, "Hb", "HB"},
        {400, 248, 60, "Plaq.", "PLAQUETAS"},
        {460, 248, 70, "TP/ TTPA", "TTPA"},
    };
    // Captions carry accents and are decoded as UTF-8; field names are plain ASCII, for which
    // Latin-1 is enough.
    for (const auto& c : caixas)
        campos.caixa(b, c.x, c.y, c.w, QString::fromUtf8(c.legenda), QString::fromLatin1(c.nome), 32);
    // These lookups work only after the loop above has created the boxes. Preenche writes through
    // the pointers without checking them, so the two names must stay in the table.
    NomeAla = campos.valores.value(QStringLiteral("NOMEALA"));
    NomeLeito = campos.valores.value(QStringLiteral("NOMELEITO"));
    x::moldura(b, 530, 248, w - 530, 32);
    TextoHemoba(b, 532, 249, 100, QStringLiteral("Diagnóstico"), 6);
    // This label is made outside campos, so campos.limpa() does not reach it and Preenche clears
    // it by itself.
    Diagnostico = TextoHemoba(b, 532, 260, w - 534, QString(), 7, report::Bold);
    Diagnostico->wordWrap = true;
    Diagnostico->autoStretch = true;
    Diagnostico->name = QStringLiteral("Diagnostico");
    // 7. The yes/no questions, each "X" placed on its box when printed.
    const char* const questoes[] = {"Antecedente transfusional?", "Antecedentes obstétricos?", "Reação transfusional prévia?"};
    // Questions are 16 apart from y 288, which puts the third at 320, level with the "Especifique"
    // field drawn after the loop.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 288 + i * 16;
        TextoHemoba(b, 0, y, 160, QString::fromUtf8(questoes[i]), 7, report::Bold);
        perguntas[i].sim = TextoHemoba(b, 165, y, 60, QStringLiteral("(   ) Sim"));
        perguntas[i].nao = TextoHemoba(b, 230, y, 60, QStringLiteral("(   ) Não"));
        // The X is a label of its own laid over the empty brackets. It starts 3 pixels inside the
        // "Sim" box (168 against 165), the same offset Preenche uses when it moves it to the
        // chosen answer.
        perguntas[i].x = TextoHemoba(b, 168, y, 10, QStringLiteral("X"), 7, report::Bold);
        perguntas[i].x->name = QStringLiteral("MarcaX%1").arg(i + 1);
    }
    TextoHemoba(b, 300, 320, 110, QStringLiteral("(   ) Sim Especifique: "));
    campos.campo(b, 410, 320, 0, w - 410, QString(), QStringLiteral("REACAO_ESPECIFIQUE"), true);
    campos.campo(b, 0, 340, 120, w - 120, QStringLiteral("Indicação transfusional"), QStringLiteral("INDICACAO_TRANSF"), true);
    campos.campo(b, 0, 358, 330, w - 330,
                 QStringLiteral("Fenotipagem (incluir apenas antígenos negativos conforme prontuário) "),
                 QStringLiteral("FENOTIPAGEM"), true);
    // 9. Products.
    x::tabelaProdutos(b, 378, w, processos[0], campos, QString());
    // 10. Modality and the products already given.
    TextoHemoba(b, 0, 460, 130, QStringLiteral("Modalidade de transfusão: "), 7, report::Bold);
    // Two columns by two rows: options 1 and 2 at y 460, options 3 and 4 at y 474. The captions
    // stay empty here because Preenche writes them, ticked or not, on each print.
    for (int i = 0; i < 4; ++i) {
        Modalidade[i] = TextoHemoba(b, 130 + (i % 2) * 300, 460 + (i / 2) * 14, 300, QString());
        Modalidade[i]->name = QStringLiteral("Modalidade%1").arg(i + 1);
    }
    campos.campo(b, 0, 492, 80, w - 80, QStringLiteral("Observaçãoes:"), QStringLiteral("OBSERVACAO_MODALIDADE"), true);
    // Same two-by-two order for the products already given: 1 and 2 side by side at y 508, 3 and 4
    // at y 522. Field names count from 1, as the request's columns do.
    for (int i = 0; i < 4; ++i) {
        const qreal xx = (i % 2) * (w / 2), y = 508 + (i / 2) * 14;
        campos.campo(b, xx, y, 45, 170, QStringLiteral("Produto"), QStringLiteral("PRODUTO%1").arg(i + 1), true);
        campos.campo(b, xx + 215, y, 60, w / 2 - 275, QStringLiteral("Data / Hora"), QStringLiteral("DATAHORA%1").arg(i + 1), true);
    }
    // 11. Signatures.
    const char* const assinaturas[][2] = {
        {"Nome do médico solicitante (legível) + CRM + assinatura + telefone", "OU Carimbo (legível) + assinatura + telefone"},
        {"Responsável pela coleta da amostra", "(assinatura legível)"},
        {"Dupla checagem na identificação da amostra", "coleta (assinatura legível)"}};
    // Three equal columns, with each rule shortened by 4 pixels on both sides so that neighbouring
    // signature lines do not join.
    for (int i = 0; i < 3; ++i) {
        const qreal xx = i * (w / 3);
        b->add<report::Shape>(QRectF(px(xx + 4), px(560), px(w / 3 - 8), px(4)), report::ShapeType::HorizontalLine);
        TextoHemoba(b, xx, 566, w / 3, QString::fromUtf8(assinaturas[i][0]), 6)->wordWrap = true;
        TextoHemoba(b, xx, 588, w / 3, QString::fromUtf8(assinaturas[i][1]), 6);
    }
    // 12. Terms.
    x::moldura(b, 0, 604, w, 56);
    TextoHemoba(b, 2, 606, w - 4, QStringLiteral("TERMO DE AUTORIZAÇÃOTRANSFUSÃO DE HEMOCOMPONENTES HETEROGRUPO"), 7,
                   report::Bold);
    TextoHemoba(b, 2, 620, w - 4,
                   QStringLiteral("Autorizo a transfusão de hemocomponentes de grupo sanguíneo diferente do paciente, "
                                  "compatível, sob minha responsabilidade."),
                   6)
        ->wordWrap = true;
    TextoHemoba(b, 2, 642, w - 4, QStringLiteral("Assinatura e carimbo do médico: ______________________________"), 6);
    x::moldura(b, 0, 662, w, 74);
    TextoHemoba(b, 2, 664, w - 4, QStringLiteral("TERMO DE RESPONSABILIDADE PARA TRANSFUSÃO DE EMERGÊNCIA"), 7, report::Bold);
    TextoHemoba(b, 2, 678, w - 4,
                   QStringLiteral("Declaro estar ciente dos riscos da transfusão de hemocomponentes sem a conclusão dos "
                                  "testes pré-transfusionais e autorizo o envio em caráter de emergência, pois o retardo "
                                  "da transfusão acarreta risco à vida do paciente."),
                   6)
        ->wordWrap = true;
    TextoHemoba(b, 2, 704, w - 4, QStringLiteral("Assinatura e carimbo do médico: ______________________________"), 6);
    TextoHemoba(b, 2, 718, w - 4,
                   QStringLiteral("O envio do hemocomponente não interrompe a realização dos testes pré-transfusionais."), 6);
    TextoHemoba(b, 0, 740, w, QStringLiteral("OBSERVAÇÃO: PREENCHIMENTO DA REQUISIÇÃO E IDENTIFICAÇÃO"), 7, report::Bold);
    TextoHemoba(b, 0, 752, w, QStringLiteral("DAS AMOSTRAS DE ACORDO COM O MANUAL DO CLIENTE"), 7, report::Bold);
    TextoHemoba(b, 0, 766, w, QStringLiteral("TEMPERATURA DE RECEBIMENTO DAS AMOSTRAS:"), 7, report::Bold);
    // 14. The receipt stub.
    b->add<report::Shape>(QRectF(0, px(782), px(w), px(4)), report::ShapeType::HorizontalLine)->penStyle = Qt::DashLine;
    TextoHemoba(b, 0, 790, w, QStringLiteral("PREENCHIMENTO OBRIGATÓRIO PELA UNIDADE REQUISITANTE (letra legível)"), 7,
                   report::Bold);
    // The stub repeats request data under names ending in "2", because a name must lead to a
    // single label for both copies to be filled. It has a ward box but no bed box.
    const struct {
        qreal x, y, w;
        const char* legenda;
        const char* nome;
    } stub[] = {{0, 806, 330, "Hospital/Unidade de Saúde", "RAZAOSOCIAL2"},
                {330, 806, 160, "Telefone de contato da Unidade", "TELEFONE_EMP2"},
                {490, 806, 110, "Data", "DATA2"},
                {600, 806, w - 600, "Hora", "HORA2"},
                {0, 838, 450, "Nome do Paciente/Nome Social (legível)", "A_NOME2"},
                {450, 838, w - 450, "Unidade/ Setor de internação", "NOMEALA2"}};
    for (const auto& c : stub)
        campos.caixa(b, c.x, c.y, c.w, QString::fromUtf8(c.legenda), QString::fromLatin1(c.nome), 32);
    NomeAla2 = campos.valores.value(QStringLiteral("NOMEALA2"));
    x::tabelaProdutos(b, 874, w, processos[1], campos, QStringLiteral("2"));
    // These three boxes are completed by hand on receipt: Preenche writes no value to them.
    campos.caixa(b, 0, 952, 330, QStringLiteral("Responsável pelo recebimento"), QStringLiteral("RECEBIMENTO"), 32);
    campos.caixa(b, 330, 952, 160, QStringLiteral("Data"), QStringLiteral("DATARECEBIMENTO"), 32);
    campos.caixa(b, 490, 952, w - 490, QStringLiteral("Hora"), QStringLiteral("HORARECEBIMENTO"), 32);
}

bool TFicha_hemoba::Prepara()
{
    // Preenche runs inside the base class's call, so its queries fall under that call's error
    // handling, and its result decides whether the page is rendered.
    return RenderizaSePreencher([this] { return Preenche(); });
}

bool TFicha_hemoba::Preenche()
{
    namespace x = WS_UNIDADE;
    // Everything variable is reset before the request is read. The object can print several
    // requests in turn, and a tick, X or name left from the previous patient would otherwise show
    // on the next form, since the code below only adds marks.
    campos.limpa();
    Diagnostico->caption.clear();
    LogoEmpresa->clear();
    LogoHemoba->clear();
    for (Pergunta& p : perguntas) {
        p.marca = MarcaHemoba::Nenhuma;
        p.x->enabled = false;
    }
    const char* const modalidades[] = {"Programada", "Rotina (em até 24h", "Urgência (em até 3h)",
                                       "Emergência (retardo da transfusão acarreta risco à vida)"};
    // The unticked captions are restored first; the chosen one is overwritten further down from
    // the same array, so both texts stay in step.
    for (int i = 0; i < 4; ++i)
        Modalidade[i]->caption = QStringLiteral("(   ) ") + QString::fromUtf8(modalidades[i]);
    // The request and the stub are both reset, with the same indexes used to tick them later.
    for (Processos& p : processos) {
        for (int i = 0; i < 4; ++i)
            p.ch[i]->caption = x::caixaProcesso(i, false, false);
        p.pf->caption = x::caixaProcesso(0, false, false);
        for (int i = 0; i < 3; ++i)
            p.cp[i]->caption = x::caixaProcesso(i, false, false);
    }

    // The inner join makes a request whose attendance no longer exists count as missing, because
    // the rest of the page depends on that attendance.
    const QVariantMap h = LinhaFicha(QStringLiteral("SELECT H.* FROM HEMOCOMPONENTE H "
                                                    "INNER JOIN CPS1 C ON (C.CODIGOCPS = H.CODIGOCPS) WHERE H.CODIGO = :CODIGO"),
                                     {{QStringLiteral("CODIGO"), CODIGO}});
    if (h.isEmpty())
        return false;
    // A null or absent column becomes an empty string, which the tests below read as not marked.
    const auto flag = [&h](const char* c) { return h.value(QString::fromLatin1(c)).toString().trimmed(); };
    const int codigocps = h.value(QStringLiteral("CODIGOCPS")).toInt();
    const DadosFicha d = LeDadosFicha(codigocps);
    // Logo: the company's, or the two-page print's own.
    LogoEmpresa->enabled = !LogoFixo;
    LogoHemoba->enabled = LogoFixo;
    // A company without a stored logo leaves the space blank, since the picture was cleared above.
    if (LogoFixo)
        LogoHemoba->load(QDir(PastaFiguras()).filePath(FiguraLogoHemoba()));
    else if (!d.empresa.value(QStringLiteral("LOGO")).isNull())
        LogoEmpresa->loadFromData(d.empresa.value(QStringLiteral("LOGO")).toByteArray());
    // The empty suffix addresses the request and "2" the stub, so both copies get identical
    // hospital, date and time values.
    for (const QString& sufixo : {QString(), QStringLiteral("2")}) {
        campos.poe(QStringLiteral("RAZAOSOCIAL") + sufixo, d.emp("RAZAOSOCIAL"));
        campos.poe(QStringLiteral("TELEFONE_EMP") + sufixo, d.emp("TELEFONE"));
        campos.poe(QStringLiteral("DATA") + sufixo, ValorFicha(h.value(QStringLiteral("DATA"))));
        campos.poe(QStringLiteral("HORA") + sufixo, ValorFicha(h.value(QStringLiteral("HORA"))));
    }
    campos.poe(QStringLiteral("A_NOME"), d.pac("A_NOME"));
    // The stub has one box for either name: the social name when there is one, otherwise the
    // registered name. The request prints the two in separate boxes.
    campos.poe(QStringLiteral("A_NOME2"), d.pac("APELIDO").trimmed().isEmpty() ? d.pac("A_NOME") : d.pac("APELIDO"));
    for (const char* c : {"APELIDO", "MAE", "ENDERECO", "NUMERO", "BAIRRO", "CEP", "UF", "CIDADE", "ETNIA", "NASC", "SEXO"})
        campos.poe(QString::fromLatin1(c), d.pac(c));
    // The patient record holds a code in COR, so it goes through RacaCorPaciente to become the
    // printed text.
    campos.poe(QStringLiteral("RACA"), RacaCorPaciente(d.pac("COR").trimmed()));
    campos.poe(QStringLiteral("CONVENIO"), d.conv("A_NOME"));
    campos.poe(QStringLiteral("CODIGOCPS"), QString::number(codigocps));
    campos.poe(QStringLiteral("MATRICULA"), d.cps("MATRICULA"));
    campos.poe(QStringLiteral("CIDADEIBGE"), d.emp("CIDADEIBGE"));
    // These come from the request row, not from the patient's record, and each field has the same
    // name as its column. A new entry needs both the column and a field created in the
    // constructor.
    for (const char* c : {"PESO", "HT", "HB", "PLAQUETAS", "TTPA", "REACAO_ESPECIFIQUE", "INDICACAO_TRANSF", "FENOTIPAGEM",
                          "OBSERVACAO_MODALIDADE", "PRODUTO1", "PRODUTO2", "PRODUTO3", "PRODUTO4"})
        campos.poe(QString::fromLatin1(c), ValorFicha(h.value(QString::fromLatin1(c))));
    for (int i = 1; i <= 4; ++i) {
        const QVariant v = h.value(QStringLiteral("DATAHORA%1").arg(i));
        // A null date gives an empty field. Others print day first with hours and minutes, as in
        // "05/03/2024 14:30".
        campos.poe(QStringLiteral("DATAHORA%1").arg(i),
                   v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    }
    for (const char* c : {"CH_VOLUME", "PF_VOLUME", "CP_VOLUME", "CPTDO_VOLUME"}) {
        campos.poe(QString::fromLatin1(c), ValorFicha(h.value(QString::fromLatin1(c))));
        campos.poe(QString::fromLatin1(c) + QStringLiteral("2"), ValorFicha(h.value(QString::fromLatin1(c))));
    }
    // 2. Ward and bed of the stay, when it has a bed.
    const AlaLeitoHemoba alaLeito = LeAlaLeitoHemoba(codigocps);
    // Both ward labels get the same text, set directly through the pointers saved by the
    // constructor.
    NomeAla->caption = NomeAla2->caption = alaLeito.ala;
    NomeLeito->caption = alaLeito.leito;
    // 3. Diagnosis.
    Diagnostico->caption = DiagnosticoHemoba(flag("CID_HEMO"), LimiteDiagnostico);
    // 4. The yes/no questions.
    const MarcaHemoba marcas[3] = {MarcaAntecedenteHemoba(flag("ANTECEDENTES_TRANSFUSIONAL")),
                                   MarcaAntecedenteHemoba(flag("ANTECEDENTES_OBSTETRICOS")),
                                   MarcaReacaoHemoba(flag("REACAO_TRANSFUSICIONAL"))};
    // The order of marcas must match the questions in the constructor, since the index alone links
    // an answer to its labels.
    for (int i = 0; i < 3; ++i) {
        Pergunta& p = perguntas[i];
        p.marca = marcas[i];
        p.x->enabled = p.marca != MarcaHemoba::Nenhuma;
        if (p.x->enabled) {
            // For Sim the X goes to 165 + 3 = 168 and for Não to 230 + 3 = 233. Only the left edge
            // moves; the row was fixed when the label was created.
            const report::Label* caixa = p.marca == MarcaHemoba::Sim ? p.sim : p.nao;
            p.x->geometry.moveLeft(caixa->geometry.left() + report::px(3));
        }
    }
    // 5. Modality.
    const int modalidade = flag("MODALIDADE_TRANFU").toInt();
    // An empty or non-numeric value converts to 0 and ticks nothing; the range test also protects
    // the array index. A value of 2 ticks index 1, "Rotina".
    if (modalidade >= 1 && modalidade <= 4)
        Modalidade[modalidade - 1]->caption = QStringLiteral("(  X ) ") + QString::fromUtf8(modalidades[modalidade - 1]);
    // 6. Process boxes, in both copies.
    const char* const ch[] = {"CH_ALIQUOTAGEM", "CH_FILTRACAO", "CH_IRRADIACAO", "CH_LAVAGEM"};
    const char* const cp[] = {"CP_ALIQUOTAGEM", "CP_FILTRACAO", "CP_IRRADIACAO"};
    // One set of flags ticks both copies. The first two red cell boxes of the request use the
    // wider "(  X ) " mark; the other boxes, and the whole stub, use "( X ) ". Boxes whose flag is
    // not exactly "S" keep the empty caption from the reset.
    for (int copia = 0; copia < 2; ++copia) {
        Processos& p = processos[copia];
        for (int i = 0; i < 4; ++i)
            if (flag(ch[i]) == QLatin1String("S"))
                p.ch[i]->caption = x::caixaProcesso(i, true, copia == 0 && i < 2);
        if (flag("PF_ALIQUOTAGEM") == QLatin1String("S"))
            p.pf->caption = x::caixaProcesso(0, true, false);
        for (int i = 0; i < 3; ++i)
            if (flag(cp[i]) == QLatin1String("S"))
                p.cp[i]->caption = x::caixaProcesso(i, true, false);
    }
    return true;
}
