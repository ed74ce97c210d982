/*
 * Builds and prints a nursing history on the two sides of one sheet. Static tables describe the
 * sections of either side; the constructor turns them into captions, option marks and text fields,
 * and files marks and fields under their column names. Carrega reads one history row and walks
 * those maps to fill the labels, so the column name ties table, layout and data together.
 * ImprimeHistoriaEnfermagem keeps both sides between prints, gives them the same indice, loads
 * them and sends them out as one duplex job. The indice must be set before Carrega runs.
 */
#include "printing/sheets/xRelHistoriaEnfer.h"

#include <memory>

#include "data/xDados.h"
#include "printing/sheets/xGradeFicha.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "platform/report/Band.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// A section of the sheet: its caption, its options (caption, column) and its texts
// (caption, column; a caption may be empty).
struct SecaoHistoria {
    // Titles and captions hold accented text and are read with fromUtf8; the column names are
    // plain ASCII and go through fromLatin1.
    const char* titulo;
    std::initializer_list<std::pair<const char*, const char*>> opcoes;
    std::initializer_list<std::pair<const char*, const char*>> textos;
};

// Sections of the front, in print order. An entry added here is both drawn and filled without
// further code, because the constructor and Carrega work from the column name; that name must
// match a column of HIS_ENFERMAGEM, or its mark stays hidden and its text gets no data.
const std::initializer_list<SecaoHistoria>& frente()
{
    static const std::initializer_list<SecaoHistoria> s = {
        {"ESTADO EMOCIONAL",
         {{"CALMO", "EEMOCALMO"}, {"ANSIOSO", "EEMOANSI"}, {"AGITADO", "EEMOAGI"}, {"DEPRESSIVO", "EEMODEPRE"}},
         {{"OUTROS", "EEMOOUT"}}},
        {"HÁBITOS DE VIDA", {{"ELITISMO", "HBVIDETILI"}, {"TABAGISMO", "HBVIDTABAG"}, {"EXERCÍCIOS FÍSICOS", "HBVIDEXEFIS"}},
         {{"", "HBVIDEXEFISDES"}}},
        {"SONO E REPOUSO", {{"Sono Repouso", "SONREP"}}, {{"", "SONREPDESC"}}},
        {"ANTECEDENTES FAMILIARES",
         {{"DIABETES MELLITUS", "ANFMDIABMEL"}, {"CARDIOPATA", "ANFMCARDIO"}, {"NEOPLASIA", "ANFMNEOP"},
          {"HIPERTENSÃO", "ANFMHIPERT"}, {"PNEUMOPATIA", "ANFMPNEUM"}, {"SEM HISTÓRIA", "ANFMSEMHIS"}},
         {{"NEOPLASIA", "ANFMNEOPDES"}, {"OUTROS", "ANFMOUT"}}},
        {"ANTECEDENTES PATOLÓGICOS",
         {{"Diabetes Mellitus", "APATDIAMELLI"}, {"Hipertensão", "APATHIPERT"}, {"Cardiopatia", "APATCARDIO"},
          {"Pneumopatia", "APATPNEU"}, {"Gastro-Instestinal", "APATGASINTES"}, {"Nefropatia", "APATNEFRO"},
          {"Neurológicos", "APATNEUR"}, {"Coluna", "APATCOL"}, {"Infecto-Contagiosas", "APATINFCON"}},
         {{"Cardiopatia", "APATCARDIODES"}, {"Pneumopatia", "APATPNEUDES"}, {"Gastro-Instestinal", "APATGASINTEDES"},
          {"Nefropatia", "APATNEFRODES"}, {"Neurológicos", "APATNEURDES"}, {"Coluna", "APATCOLDES"},
          {"Infecto-Contagiosas", "APATINFCONDES"}, {"OUTROS", "APATOUT"}}},
        {"ANTECEDENTES CIRÚRGICOS", {{"Antecedentes Cirúrgicos", "ANTCIRUR"}, {"Intercorrências", "ANTCIRUINTER"}},
         {{"QUAIS?", "ANTCIRUGQUAIS"}, {"QUAIS?", "ATCIRUINTQUAIS"}}},
        {"ALERGIAS",
         {{"Medicamentosa", "ALERMED"}, {"Alimentar", "ALERALIM"}, {"Ftias Adesivas", "ALERFITADE"},
          {"Soluções Tópicas", "ALERSOLTOP"}, {"Látex", "ALERLAT"}, {"Desconhece", "ALERDESCO"}},
         {{"Medicamentosa", "ALERMEDES"}, {"Alimentar", "ALERALIMDES"}}},
        {"MANIFESTAÇÕES ALÉRGICAS",
         {{"Edema de Glote", "MALEREDEGLO"}, {"Anafilaxia", "MALERANAFI"}, {"Erupção Cutânea", "MALEREURCUT"},
          {"Edema Facial", "MALEREDEFAC"}},
         {{"Outros", "MALEROUT"}}},
        {"USO DE MEDICAÇÕES", {{"Uso de Medicações", "USOMEDI"}}, {{"QUAIS?", "USOMEDIQUAIS"}}},
        {"INGESTA ALIMENTAR",
         {{"APETITE: CONSERVADO:", "INALICONS"}, {"DIMINUÍDO", "INALIDIMIN"}, {"AUMENTADO", "INALIAUMEN"},
          {"USO DE CAFEÍNA:", "INALIUSOCAF"}, {"Apresenta Dificuldade para Mastigar ou Deglutir?", "INALIMASDEG"}},
         {{"", "INALIMASDEGDES"}}},
    };
    return s;
}

// Sections of the back, under the same rules as the front. A section may have an empty text list,
// as DENTES does, and then takes no room below its options.
const std::initializer_list<SecaoHistoria>& verso()
{
    static const std::initializer_list<SecaoHistoria> s = {
        {"ELIMINAÇÕES URINÁRIAS:",
         {{"NORMAL", "ELURINORM"}, {"INCONTINÊNCIA URINÁRIA", "ELURINCOURI"}, {"CISTOSTOMIA", "ELURICISTO"}},
         {{"Outros", "ELURIOUTROS7"}}},
        {"INTESTINAIS:",
         {{"NORMAL", "ELINTNOR"}, {"DIARRÉIA", "ELINTDIAR"}, {"OBSTIPAÇÃO", "ELINTOBST"}, {"ENTERORRAGIA", "ELINTENTER"},
          {"SANGRAMENTO RETAL", "ELINTSANGRET"}, {"COLOSTOMIA", "ELINTCOLOS"}},
         {{"DIARRÉIA", "ELINTDIARDES"}, {"OBSTIPAÇÃO", "ELINTOBSTDES"}}},
        {"EXAME FÍSICO  CABEÇA:", {{"Sem Anormalidades", "CBSEMANOR"}, {"Alopécia", "CBALOP"}}, {{"Outros", "CBOUT"}}},
        {"OLHOS:", {{"Sem Anormalidades", "OLHSEMANOR"}, {"Cegueira", "OLHCEG"}, {"Acuidade Visual", "OLHACUVIS"}},
         {{"Acuidade Visual", "OLHACUVISDES"}, {"Outros", "OLHOUT"}}},
        {"OUVIDOS:", {{"Sem Anormalidades", "OUVSEMANOR"}, {"Surdez", "OUVSUR"}, {"Acuidade Auditiva", "OUVACAUD"}},
         {{"Acuidade Auditiva", "OUVACAUDES"}, {"Outros", "OUVOUT"}}},
        {"NARIZ:", {{"Sem Anormalidades", "NARSEMANOR"}, {"Desvio Septo", "NARDESEP"}}, {{"Outros", "NAROUT"}}},
        {"BOCA:", {{"Sem Anormalidades", "BOCSEMANOR"}, {"Lesão", "BOCLES"}}, {{"Outros", "BOCOUT"}}},
        {"DENTES:",
         {{"Sem Anormalidades", "DENSEMANOR"}, {"Ausência Parcial", "DENAUPAR"}, {"Ausência Total", "DENAUTOT"},
          {"Prótese", "DENPROT"}},
         {}},
        {"PESCOÇO:", {{"Mobilidade Preservada", "PESMOBPRE"}, {"Regidez Nuca", "PESRIGNU"}}, {{"Outros", "PESOUT"}}},
        {"TORAX ANTERIOR E POSTERIOR:", {{"Simétrico", "TORATPTSIME"}, {"Assimétrico", "TORATPTASSI"}}, {}},
        {"MUCOSAS:", {{"Normocrêmicas", "MUCNORM"}, {"Hipocrômicas", "MUCHIP"}}, {}},
        {"PELE:", {{"Íntegra", "PELINT"}, {"Ressecada", "PELRESS"}}, {}},
        {"ELASTICIDADE:", {{"Preservada", "ELSPRES"}, {"Diminuída", "ELSDIMI"}}, {}},
        {"TURGOR:", {{"Preservado", "TURPRES"}, {"Diminuído", "TURDIMI"}}, {}},
        {"MAMAS:", {{"Sem Alterações", "MASEMALT"}, {"Mastectomia", "MAMAST"}, {"Nódulo", "MANOD"}}, {{"Outros", "MAOUT"}}},
        {"ABDOME:", {{"Plano", "ABDPLA"}, {"Distendido", "ABDDIS"}}, {{"Outros", "ABDOUT"}}},
        {"GENITÁLIA: Masculina", {{"Sem Anormalidades", "GENMSEMANOR"}, {"Fimose", "GENMFIMO"}}, {{"Outros", "GENMOUT"}}},
        {"Feminina", {{"Sem Anormalidades", "GENFSEMANOR"}, {"Lesão", "GENFLES"}}, {{"Outros", "GENOUT"}}},
        {"ANUS/RETO:", {{"Sem Anormalidades", "ANRESEMANOR"}, {"Fissura", "ANREFISS"}, {"Hemorródia", "ANREHEM"}},
         {{"Outros", "ANREOUT"}}},
        {"MMSS/MMII:",
         {{"Mobilidade Preservada", "MSMIMOBPRE"}, {"Mobilidade Limitada", "MSMIMOBLIM"}, {"Deformidade", "MSMIDEF"},
          {"Edema", "MSMIEDE"}, {"Varizes", "MSMIVAR"}},
         {{"Mobilidade Preservada", "MSMIMOBPREDES"}, {"Mobilidade Limitada", "MSMIMOBLIMDES"}, {"Deformidade", "MSMIDEFDES"},
          {"Edema", "MSMIEDEDES"}, {"Varizes", "MSMIVARDES"}}},
        {"EXAMES ANEXOS",
         {{"RX", "EXANERX"}, {"USG", "EXANUSG"}, {"MAMOGRAFIA", "EXANMAM"}, {"ELETRONEUROMIOGRAFIA", "EXANELE"},
          {"RMN", "EXANRMN"}, {"DUPLEX", "EXANDUP"}, {"ORIENTADO A TRAZER NO DIA", "EXANORTRZDIA"},
          {"NÃO SE APLICA", "EXANNAOAPLI"}, {"ESTUDO URODINÂMICO", "EXANESTURO"}, {"HISTEROSALPINGOGRAFIA", "EXANHIST"}},
         {{"ORIENTADO A TRAZER NO DIA", "EXANORTRZDIADES"}, {"Outros", "EXANOUT"}}},
    };
    return s;
}

}  // namespace WS_UNIDADE
}  // namespace

// The two kinds of home are separate flags, so their order decides: with both set to "S" the
// result is "Casa". With neither set the answer stays blank.
QString ResidenciaHistoria(const QVariantMap& h)
{
    if (h.value(QStringLiteral("TIPRESID")).toString() == QLatin1String("S"))
        return QStringLiteral("Casa");
    if (h.value(QStringLiteral("TIPORESIDAPTO")).toString() == QLatin1String("S"))
        return QStringLiteral("Apartamento");
    return {};
}

QString TransporteHistoria(const QString& codigo)
{
    static const QMap<QString, QString> meios = {{QStringLiteral("C"), QStringLiteral("Carro")},
                                                 {QStringLiteral("T"), QStringLiteral("Taxi")},
                                                 {QStringLiteral("O"), QStringLiteral("Ônibus")},
                                                 {QStringLiteral("A"), QStringLiteral("Ambulância")}};
    // An unknown or empty code yields an empty string, QMap's default value. The match is
    // case-sensitive: "T" gives "Taxi", "t" gives nothing.
    return meios.value(codigo);
}

QString SimNaoHistoria(const QString& flag)
{
    // Anything but "S" counts as no, so a question left unanswered in the row also prints "Não".
    return flag == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// Two flags again, tested in order: the wheelchair wins over the crutches when both hold "S", and
// neither gives a blank.
QString LocomocaoHistoria(const QVariantMap& h)
{
    if (h.value(QStringLiteral("DIFLOCOMTIPO")).toString() == QLatin1String("S"))
        return QStringLiteral("Cadeira de Rodas");
    if (h.value(QStringLiteral("DIFLOCOMTIPOM")).toString() == QLatin1String("S"))
        return QStringLiteral("Muletas");
    return {};
}

TRelHistoriaEnfer::TRelHistoriaEnfer(bool verso_) : verso(verso_)
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("HISTÓRICO DE ENFERMAGEM");
    // The width of the page in the layout's own units; positions below are computed in these
    // units, and px() converts them where a band is sized.
    const qreal w = PaginaA4Ficha();
    // Only the front gets a header, so cabecalho_ stays unfilled on the back and Carrega must not
    // touch it there.
    if (!verso) {
        cabecalho_ = CriaCabecalhoFicha(*this, title, false);
        cabecalho_.circulo->enabled = false;
    }
    // The height is provisional; the real one is set at the end, once y has passed the last row.
    report::Band* corpo = addBand(report::BandType::Detail, px(900));
    qreal y = 0;
    if (!verso) {
        const CamposFicha::Linha linhas[] = {
            {0, 0, 50, 330, "Paciente:", "NOMEPAC"},            {400, 0, 40, 80, "Idade:", "IDADE"},
            {0, 14, 110, 300, "Cirurgia Programada:", "CIRUPROG"}, {420, 14, 55, 200, "Cirurgião:", "CIRUGIAO"},
            {0, 28, 95, 80, "Data da Cirurgia:", "DATCIRUR"},   {190, 28, 45, 50, "Horário:", "HORARIO"},
            {300, 28, 55, 150, "Profissão:", "PROFISSAO"},      {0, 42, 95, 50, "Grupo Sanguineo:", "GRUSANG"},
            {160, 42, 25, 40, "RH:", "RH"},                     {240, 42, 35, 60, "Peso:", "PESO"},
        };
        campos.campos(corpo, linhas);
        // The last of the rows above sits at 42 and rows are 14 apart, so 60 leaves a gap of 4
        // before the social history.
        y = 60;
        TextoFicha(corpo, 0, y, w, QStringLiteral("HISTÓRICO SOCIAL"), 9, report::Bold);
        y += 16;
        const struct {
            const char* legenda;
            const char* nome;
            // Column of the free text beside the answer; null where the question has none.
            const char* texto;
        } respostas[] = {
            {"Residência:", "RESIDENCIA", nullptr},
            {"Meio de Transporte na Alta Hospitalar:", "TRANSPORTE", nullptr},
            {"Tem Conhecimento Sobre o Procedimento?", "CONHEPROCED", "CONPROCDESC"},
            {"Tem Dificuldade de Aprendizagem?", "DIFAPREND", "DIFAPRENDESC"},
            {"Existe Cuidador Para Acompanhamento no PÓS-OPERATÓRIO?", "ACOPOSOPE", "ACOPOSOPEDESC"},
            {"Dificuldade de Locomoção?", "DIFLOCOM", "DIFLOCMOUT"},
        };
        for (const auto& r : respostas) {
            campos.campo(corpo, 0, y, 300, 120, QString::fromUtf8(r.legenda), QString::fromLatin1(r.nome));
            if (r.texto)
                campos.campo(corpo, 430, y, 0, w - 430, QString(), QString::fromLatin1(r.texto));
            y += 14;
        }
        // The loop has already moved y past the last question, so y - 14 goes back to the
        // locomotion row. The means of locomotion starts at 340, after the short "Sim" or "Não" at
        // 300, and its 90 units end at 430, where the DIFLOCMOUT text begins.
        campos.campo(corpo, 300 + 40, y - 14, 0, 90, QString(), QStringLiteral("LOCOMOCAO"));
        y += 4;
    }
    for (const auto& s : verso ? x::verso() : x::frente()) {
        TextoFicha(corpo, 0, y, w, QString::fromUtf8(s.titulo), 9, report::Bold);
        y += 15;
        int i = 0;
        for (const auto& [legenda, coluna] : s.opcoes) {
            // Options run three to a row: the fifth one (i = 4) falls in column 1 of the second
            // row, at w / 3.
            const qreal c = (i % 3) * (w / 3);
            // The parentheses are fixed text and the "X" is a label of its own laid between them,
            // so Carrega can show or hide the cross without redrawing the option.
            TextoFicha(corpo, c, y, 14, QStringLiteral("(  )"));
            report::Label* marca = TextoFicha(corpo, c + 3, y, 10, QStringLiteral("X"), 8, report::Bold);
            marca->name = QString::fromLatin1(coluna);
            // The map holds one mark per column. Were a column listed twice on the same side, the
            // later mark would replace the earlier one here and Carrega would no longer reach the
            // first.
            cruzes.insert(marca->name, marca);
            TextoFicha(corpo, c + 18, y, w / 3 - 18, QString::fromUtf8(legenda));
            if (++i % 3 == 0)
                y += 13;
        }
        // Closes a row left incomplete. Four options advance once in the loop and once here, 26
        // units; six advance twice in the loop and not here, also 26.
        if (i % 3 != 0)
            y += 13;
        for (const auto& [legenda, coluna] : s.textos) {
            // A text without a caption keeps no room for one: the caption width drops from 150 to
            // 0.
            campos.campo(corpo, 18, y, QString::fromUtf8(legenda).isEmpty() ? 0 : 150, 500, QString::fromUtf8(legenda),
                         QString::fromLatin1(coluna));
            y += 13;
        }
        y += 3;
    }
    if (verso) {
        // The observations may wrap, hence the 40 units kept for them instead of the usual 13.
        campos.campo(corpo, 0, y, 90, w - 90, QStringLiteral("OBSERVAÇÕES"), QStringLiteral("OBSER"))->wordWrap = true;
        y += 40;
        campos.campo(corpo, 0, y, 110, 300, QStringLiteral("ENFERMEIRO\\COREN:"), QStringLiteral("ENFECOREM"));
        campos.campo(corpo, 430, y, 35, 100, QStringLiteral("DATA"), QStringLiteral("DATAFIN"));
        y += 16;
    }
    // From here the band is as tall as its contents; rows added above must advance y to be
    // counted.
    corpo->height = px(y);
    rodape = CriaRodapeFicha(*this, verso ? QStringLiteral("RelHistoriaEnferVerso") : QStringLiteral("RelHistoriaEnfer"));
}

// Fills this side from the row of indice. It can run again on the same object, as the printing
// function does, so it starts by wiping what the previous history left.
bool TRelHistoriaEnfer::Carrega()
{
    const QVariantMap h = LinhaFicha(QStringLiteral("SELECT * FROM HIS_ENFERMAGEM WHERE INDICE = :INDICE"),
                                     {{QStringLiteral("INDICE"), indice}});
    // The wipe comes before the test for a missing row, so a failed load leaves blank fields and
    // no crosses, not the previous patient's answers.
    campos.limpa();
    for (report::Label* l : std::as_const(cruzes))
        l->enabled = false;
    if (h.isEmpty())
        return false;
    if (!verso)
        PreencheCabecalhoFicha(cabecalho_, LeDadosFicha(h.value(QStringLiteral("CODIGOCPS")).toInt()), true);
    // First pass: each field takes the column that bears its name. Fields such as RESIDENCIA or
    // LOCOMOCAO, whose text is composed from other columns, are overwritten below, so this loop
    // must stay first; run later, it would turn "Sim" back into the raw "S".
    for (auto it = campos.valores.cbegin(); it != campos.valores.cend(); ++it)
        it.value()->caption = ValorFicha(h.value(it.key()));
    if (!verso) {
        // The history row holds just the patient's code; the name is looked up in PACIENTE. If no
        // patient is found the name is an empty string.
        campos.poe(QStringLiteral("NOMEPAC"), LinhaFicha(QStringLiteral("SELECT A_NOME FROM PACIENTE WHERE CODIGOPAC = :C"),
                                                         {{QStringLiteral("C"), h.value(QStringLiteral("CODPAC"))}})
                                                  .value(QStringLiteral("A_NOME"))
                                                  .toString());
        // Shows the time of day alone, so 7:05 prints as "07:05"; a null column leaves the field
        // blank.
        campos.poe(QStringLiteral("HORARIO"), h.value(QStringLiteral("HORARIO")).isNull()
                                                  ? QString()
                                                  : h.value(QStringLiteral("HORARIO")).toDateTime().toString(QStringLiteral("hh:mm")));
        campos.poe(QStringLiteral("RESIDENCIA"), ResidenciaHistoria(h));
        campos.poe(QStringLiteral("TRANSPORTE"), TransporteHistoria(h.value(QStringLiteral("TRANSPALTAHOSP")).toString()));
        // These four columns hold flags, which the first pass copied as they are; here they become
        // "Sim" or "Não".
        for (const char* c : {"CONHEPROCED", "DIFAPREND", "ACOPOSOPE", "DIFLOCOM"})
            campos.poe(QString::fromLatin1(c), SimNaoHistoria(h.value(QString::fromLatin1(c)).toString()));
        campos.poe(QStringLiteral("LOCOMOCAO"), LocomocaoHistoria(h));
    }
    // The key of each mark is its column. A null or absent column reads as an empty string and so
    // hides the cross.
    for (auto it = cruzes.begin(); it != cruzes.end(); ++it)
        it.value()->enabled = h.value(it.key()).toString() == QLatin1String("S");
    // Dados may be null; the attendant is then formatted from an empty QVariant instead of
    // reaching through the null pointer.
    rodape.atendente->caption = UsuarioFicha(Dados ? QVariant(Dados->UsuarioLogado()) : QVariant());
    return true;
}

// Reloads the row whenever the side is prepared on its own, so a caller needs to set nothing but
// indice beforehand.
bool TRelHistoriaEnfer::Prepara()
{
    return RenderizaSe(Carrega());
}

namespace {
namespace WS_UNIDADE {

// Owner of the two sides kept between prints; both pointers are null until the first print and
// again after the release.
struct PaginasHistoria {
    std::unique_ptr<TRelHistoriaEnfer> frente;
    std::unique_ptr<TRelHistoriaEnferVerso> verso;
};

// A function-local static, so the holder comes into being at the first call and not at program
// start.
PaginasHistoria& paginasHistoria()
{
    static PaginasHistoria p;
    return p;
}

}  // namespace WS_UNIDADE
}  // namespace

// Both sides are made on first use and then reused, so each print must give them the new indice
// and load them again before they go out.
void ImprimeHistoriaEnfermagem(int indice, bool direto)
{
    WS_UNIDADE::PaginasHistoria& p = WS_UNIDADE::paginasHistoria();
    if (!p.frente)
        p.frente = std::make_unique<TRelHistoriaEnfer>();
    if (!p.verso)
        p.verso = std::make_unique<TRelHistoriaEnferVerso>();
    // One indice for both sides: front and back must come from the same history, as they share a
    // sheet.
    p.frente->indice = p.verso->indice = indice;
    // No history row: nothing prints.
    if (!p.frente->Carrega() || !p.verso->Carrega())
        return;
    report::CompositeReport c;
    c.title = p.frente->title;
    // With duplex on, the order of the two add calls decides the faces: the front goes first and
    // the back behind it.
    c.duplex = true;
    c.add(*p.frente);
    c.add(*p.verso);
    if (direto)
        c.print();
    else
        SaidaFichaAtendimento().composto(c);
}

void LiberaHistoriaEnfermagem()
{
    // Assigning an empty holder destroys both sides. References to them taken earlier are then
    // invalid; the next print builds new ones.
    WS_UNIDADE::paginasHistoria() = WS_UNIDADE::PaginasHistoria{};
}
