/*
 * Builds and prints two pre-anaesthetic sheets: an evaluation from AVALIA_ANEST and a consultation
 * from CONSULTA_ANES. Each constructor lays out the labels once and files marks and fields under
 * their column names; each Carrega reads the row of indice and fills those labels, reporting false
 * when there is no row. The print functions share imprimeMantido, which makes a report on its
 * first use, sets indice, loads it and prints only after a successful load. The reports stay in
 * one static holder until LiberaRelatoriosPreAnestesicos empties it.
 */
#include "printing/sheets/xRel_PreAnestesica.h"

#include <memory>

#include "core/xRotinasDatas.h"
#include "printing/sheets/xGradeFicha.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// One numbered block of the evaluation's tick boxes. The number is part of the title text and is
// not computed, so inserting a block renumbers nothing.
struct SecaoAvaliacao {
    const char* titulo;
    std::initializer_list<std::pair<const char*, const char*>> caixas;   // column, caption
};

// The single source for the tick boxes: the constructor draws from it and
// CaixasAvaliacaoPreAnestesica lists it. Columns are read from AVALIA_ANEST by these exact names,
// odd spellings such as ARRETIMIA included, and correcting one here would cut its box off from the
// data.
const std::initializer_list<SecaoAvaliacao>& secoesAvaliacao()
{
    static const std::initializer_list<SecaoAvaliacao> s = {
        {"1.Cardio-circulatório",
         {{"HIPERTEARTERIAL", "Hipertensão Arterial:"}, {"ANGINA", "Angina"}, {"ARRETIMIA", "Arritmias"},
          {"INFARTO", "Infarto; Quando?"}, {"ICC", "ICC"}, {"CORONARIOPATIA", "Coronariopatia"}}},
        {"2. Respiratório",
         {{"ASMA", "Asma"}, {"IVAS", "IVAS Recentes"}, {"APNEIASONO", "Apnéia do Sono"}, {"TUBERCULOSE", "Tuberculose"},
          {"DPOC", "DPOC"}, {"TOSSE", "Tosse Persistente"}, {"ENFISEMA", "Enfisema"}, {"BRONQCRONICA", "Bronquite Crônica"},
          {"BRONQUIECTASIA", "Bronquiectasia"}}},
        {"3. Gastrointestinal / hepático",
         {{"REFLUXO", "Refluxo"}, {"ULCPEPTICA", "Úlcera Péptica"}, {"VOMITOS", "Vômitos Frequentes"},
          {"DIARREIAS", "Diarréias"}, {"HERNIAHIATO", "Hernia de hiato"}, {"GASTRITE", "Gastrite"},
          {"HEPATITE", "Hepatite"}, {"CIRROSE", "Cirrose"}}},
        {"4. Neurológico",
         {{"CONVULSOES", "Convulsões"}, {"CEFALEIAS", "Cefaléia"}, {"PARALISIAS", "Paralisias"},
          {"DNEUROLOGICAS", "D. Neurológicas"}}},
        {"5. Renal", {{"DRENAIS", "D. Renais"}, {"INSURENAL", "Insulficiência Renal"}, {"DIALISE", "Diálise"}}},
        {"6. Hematológico",
         {{"TRANSFUSAO", "Transfusão prévia"}, {"PLAQUETOPATIA", "Plaquetopatia"}, {"ANEMIA", "Anemia"},
          {"COAGULOPATIA", "Coagulopatia"}}},
        {"7. Músculo esquelético", {{"DOR_LOMBAR", "Dor lombar"}, {"MUSCULODISTROFIA", "Musculodistrofia"}, {"ARTRITE", "Artrite"}}},
        {"8. Endócrino", {{"DIABETES", "Diabétes"}, {"DOENTIREOIDE", "Doença da Tireóide"}}},
        {"10. Infeccioso", {{"HIV", "HIV"}}},
        {"11. Hábitos Sociais", {{"TABAGISMO", "Tabagismo"}, {"DROGILICITAS", "Drogas ilícitas"}, {"ALCOOLISMO", "Alcoolismo"}}},
    };
    return s;
}

// True for exactly "S". A null value or a column absent from the row reads as an empty string and
// counts as not ticked.
bool sim(const QVariantMap& linha, const QString& coluna)
{
    return linha.value(coluna).toString() == QLatin1String("S");
}

// Column text as the sheet formats it, for the fields that are copied straight from the row.
QString valor(const QVariantMap& linha, const char* coluna)
{
    return ValorFicha(linha.value(QString::fromLatin1(coluna)));
}

}  // namespace WS_UNIDADE
}  // namespace

// Flattens the sections into (column, caption) pairs in print order, dropping the titles. As it
// reads the same table as the constructor, the list cannot drift from the boxes on the sheet.
QList<std::pair<QString, QString>> CaixasAvaliacaoPreAnestesica()
{
    QList<std::pair<QString, QString>> r;
    for (const auto& s : WS_UNIDADE::secoesAvaliacao())
        for (const auto& [coluna, legenda] : s.caixas)
            r.append({QString::fromLatin1(coluna), QString::fromUtf8(legenda)});
    return r;
}

TRel_AvaliacaoPreAnestesica::TRel_AvaliacaoPreAnestesica()
{
    using report::px;
    title = QStringLiteral("Ficha de Avaliação Pré-Anestésica");
    const qreal w = PaginaA4Ficha();
    cabecalho = CriaCabecalhoFicha(*this, title, false);
    cabecalho.circulo->enabled = false;
    report::Band* topo = addBand(report::BandType::Title, px(56));
    // Position, caption width, value width, caption and column. The proposed procedure takes what
    // the 120 units of its caption leave of the page width.
    const CamposFicha::Linha linhas[] = {{0, 0, 50, 350, "Paciente:", "NOME"},          {0, 16, 55, 60, "Peso(Kg)", "PESO"},
                  {130, 16, 55, 60, "Altura(m)", "ALTURA"},     {260, 16, 60, 60, "PA(mmHg)", "PA"},
                  {390, 16, 55, 60, "FC(bpm)", "FC"},           {0, 34, 120, w - 120, "Procedimento Proposto:", "PROCPROPOSTO"}};
    campos.campos(topo, linhas);
    // Provisional height, replaced at the end of the constructor when the last row is known.
    report::Band* corpo = addBand(report::BandType::Detail, px(700));
    TextoFicha(corpo, 0, 0, w, QStringLiteral("AVALIAÇÃO CLÍNICA"), 10, report::Bold);
    qreal y = 20;
    for (const auto& s : WS_UNIDADE::secoesAvaliacao()) {
        TextoFicha(corpo, 0, y, w, QString::fromUtf8(s.titulo), 9, report::Bold);
        y += 16;
        int i = 0;
        for (const auto& [coluna, legenda] : s.caixas) {
            // Three boxes to a row: the infarction, fourth of its section (i = 3), starts the
            // second row at x = 0.
            const qreal x = (i % 3) * (w / 3);
            corpo->add<report::Shape>(QRectF(px(x), px(y + 1), px(11), px(11)), report::ShapeType::Rectangle);
            // The mark starts empty and Carrega writes "X" or nothing into it. The square around
            // it is a separate shape, so an unticked box still prints as an empty frame.
            report::Label* marca = TextoFicha(corpo, x + 2, y, 10, QString(), 8, report::Bold);
            marca->name = QString::fromLatin1(coluna);
            // Keyed by column, so a column may appear in just one section; a second insert would
            // replace the first mark in the map.
            caixas.insert(marca->name, marca);
            TextoFicha(corpo, x + 16, y, w / 3 - 16, QString::fromUtf8(legenda));
            // The kind of arrhythmia prints inside the same cell, after the caption. It starts 80
            // units in and is w / 3 - 80 wide, so it ends at the cell's edge.
            if (QLatin1String(coluna) == QLatin1String("ARRETIMIA"))
                campos.campo(corpo, x + 80, y, 0, w / 3 - 80, QString(), QStringLiteral("ARRETIMIA2"));
            // Same arrangement for the date of the infarction, but 100 units in because its
            // caption is longer.
            if (QLatin1String(coluna) == QLatin1String("INFARTO"))
                campos.campo(corpo, x + 100, y, 0, w / 3 - 100, QString(), QStringLiteral("INFARTO_QUANDO"));
            if (++i % 3 == 0)
                y += 15;
        }
        // Ends a row that is not full. Ten boxes would advance three times in the loop and once
        // here; nine fill their rows and need nothing more.
        if (i % 3 != 0)
            y += 15;
        y += 4;
    }
    // Section 12 consists of texts instead of boxes, so it is laid out by hand after the table's
    // sections.
    TextoFicha(corpo, 0, y, w, QStringLiteral("12. Cirurgia / Anestesia Prévia"), 9, report::Bold);
    campos.campo(corpo, 0, y + 16, 100, w - 100, QStringLiteral("Cirurgia anterior"), QStringLiteral("CIRUGANT"));
    campos.campo(corpo, 0, y + 30, 100, w - 100, QStringLiteral("Anestesia anterior"), QStringLiteral("ANESTANT"));
    campos.campo(corpo, 0, y + 44, 100, w - 100, QStringLiteral("Complicações"), QStringLiteral("COMPLICACOES"));
    // The last text starts at y + 44, which leaves it 18 units of the band.
    corpo->height = px(y + 62);
    rodape = CriaRodapeFicha(*this, QStringLiteral("Rel_AvaliacaoPreAnestesica"));
}

// Fills the evaluation from the row of indice. Without a row it returns before touching the
// labels, which then still hold the previous record; a caller must therefore print only when it
// returns true.
bool TRel_AvaliacaoPreAnestesica::Carrega()
{
    namespace x = WS_UNIDADE;
    const QVariantMap a = LinhaFicha(QStringLiteral("SELECT * FROM AVALIA_ANEST WHERE INDICE = :INDICE"),
                                     {{QStringLiteral("INDICE"), indice}});
    if (a.isEmpty())
        return false;
    PreencheCabecalhoFicha(cabecalho, LeDadosFicha(a.value(QStringLiteral("CODIGOCPS")).toInt()), true);
    campos.limpa();
    // The patient's name is not taken from the evaluation but looked up by its CODIGOPAC; the
    // consultation's table calls the same link CODPAC.
    campos.poe(QStringLiteral("NOME"), LinhaFicha(QStringLiteral("SELECT A_NOME FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                                                  {{QStringLiteral("CODIGOPAC"), a.value(QStringLiteral("CODIGOPAC"))}})
                                           .value(QStringLiteral("A_NOME"))
                                           .toString());
    // The copied fields are listed by name here. A field added to the constructor must be added to
    // this list too, or it stays blank after the limpa above.
    for (const char* c : {"PESO", "ALTURA", "PA", "FC", "PROCPROPOSTO", "ARRETIMIA2", "INFARTO_QUANDO", "CIRUGANT", "ANESTANT",
                          "COMPLICACOES"})
        campos.poe(QString::fromLatin1(c), x::valor(a, c));
    // Sets every box on each load, ticked or empty, so no mark survives from the record printed
    // before.
    for (auto it = caixas.begin(); it != caixas.end(); ++it)
        it.value()->caption = x::sim(a, it.key()) ? QStringLiteral("X") : QString();
    rodape.atendente->caption = AtendenteAtualFicha();
    return true;
}

bool TRel_AvaliacaoPreAnestesica::Prepara()
{
    return RenderizaSe(Carrega());
}

// Lays out the consultation on Letter paper in two bands: general data, and the examination as a
// child band of it. Running offsets y and e place the rows, so inserting one moves those below it
// in the same band.
TRel_PreAnestesica::TRel_PreAnestesica()
{
    using report::px;
    title = QStringLiteral("Consulta Pré_Anestésica");
    page.setPaper(report::Paper::Letter);
    previewMinimizeButton = false;
    // Converts the printable width back into the layout's units, since the numbers below pass
    // through px() later.
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, title, false);
    cabecalho.circulo->enabled = false;
    report::Band* gerais = addBand(report::BandType::Detail, px(600));
    TextoFicha(gerais, 0, 0, w, QStringLiteral("Dados Gerais"), 10, report::Bold);
    // Adds one captioned, wrapping line and moves the given offset down by 15. The offset comes in
    // by reference because the general band counts with y and the examination band with e.
    const auto linha = [&](report::Band* b, qreal& y, const char* legenda, const char* nome, qreal wl = 170) {
        campos.campo(b, 0, y, wl, w - wl, QString::fromUtf8(legenda), QString::fromLatin1(nome))->wordWrap = true;
        y += 15;
    };
    qreal y = 18;
    campos.campo(gerais, 0, y, 50, 300, QStringLiteral("Paciente:"), QStringLiteral("NOME"));
    campos.campo(gerais, 360, y, 30, 80, QStringLiteral("Sexo:"), QStringLiteral("SEXO"));
    campos.campo(gerais, 480, y, 35, 60, QStringLiteral("Idade:"), QStringLiteral("IDADE"));
    y += 15;
    campos.campo(gerais, 0, y, 35, 80, QStringLiteral("Peso:"), QStringLiteral("PESO"));
    campos.campo(gerais, 130, y, 55, 200, QStringLiteral("Profissão:"), QStringLiteral("PROFISSAO"));
    campos.campo(gerais, 400, y, 30, 100, QStringLiteral("Data:"), QStringLiteral("DATA"));
    y += 15;
    linha(gerais, y, "Cirurgia Proposta:", "CIRUPROPOSTA");
    linha(gerais, y, "Resumo da Doença Atual:", "DOENCATUAL");
    // Prints a bold title in the first 170 units and the options after it, 100 apart, wrapping
    // when the next would not fit. With w = 700 a row takes five, at 170 to 570; the next
    // position, 670, passes 600 and goes back to 170 one row down. It shares y with the enclosing
    // layout.
    const auto grupo = [&](const char* titulo, std::initializer_list<std::pair<const char*, const char*>> opcoes) {
        TextoFicha(gerais, 0, y, 170, QString::fromUtf8(titulo), 8, report::Bold);
        qreal x = 170;
        for (const auto& [coluna, legenda] : opcoes) {
            // Drawn as an "X" from the start; Carrega shows or hides it. There is no frame here,
            // so an option not chosen prints as its caption alone.
            report::Label* marca = TextoFicha(gerais, x, y, 10, QStringLiteral("X"), 8, report::Bold);
            marca->name = QString::fromLatin1(coluna);
            cruzes.insert(marca->name, marca);
            TextoFicha(gerais, x + 10, y, 90, QString::fromUtf8(legenda));
            x += 100;
            if (x > w - 100) {
                x = 170;
                y += 15;
            }
        }
        y += 15;
    };
    grupo("HÁBITOS DE VIDA", {{"ETILISMO", "Etilismo"}, {"TABAGISMO", "Tabagismo:"}, {"DROGAS", "Drogas:"},
                              {"PRATESPORTE", "Prática de Esportes"}, {"LAZER", "Lazer:"}});
    grupo("Doenças Pré-Existentes:", {{"ASMA", "Asma"}, {"ALERGIA", "Alergia"}, {"DIABETES", "Diabetes"},
                                      {"DTIREOIDIANAS", "D. Tireóidianas"}, {"ICC", "ICC"}, {"ANGINA", "Angina"},
                                      {"HARTERIAL", "H. Arterial"}, {"IAM", "IAM"}, {"HEPATITE", "Hepatite"}});
    // Caption first, column second, the reverse of the pairs passed to grupo above; swapping them
    // would print column names and look up captions.
    const std::pair<const char*, const char*> textos[] = {
        {"Outras Doenças:", "OUTDOENCAS"},          {"Viroses na Infância:", "VIROSINFANCIA"},
        {"Doenças de caráter heredo-familiar:", "HEREDOFAMILIAR"}, {"Antecedentes familiares:", "ANTFAMILIARES"},
        {"Antecedentes Obstétricos:", "ANTOBSTETRICOS"}, {"Cirurgias Anteriores:", "CIRUANTERIORES"},
        {"Anestesias Anteriores:", "ANESANT"},      {"Medicação em uso:", "MEDICACAOUSO"},
        {"Alergia Medicamentos:", "ALERGMEDICACAO"}};
    for (const auto& [legenda, nome] : textos)
        linha(gerais, y, legenda, nome);
    TextoFicha(gerais, 0, y, w, QStringLiteral("Sinais e Sintomas:"), 8, report::Bold);
    y += 15;
    // The body regions use a caption width of 100 instead of the default 170, which leaves more
    // room for the text.
    for (const auto& [legenda, nome] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Cabeça:", "CABECA"}, {"Pescoço:", "PESCOCO"}, {"Tronco:", "TRONCO"}, {"Abdômen:", "ABDOMEN"},
             {"Vias Urinárias:", "VIASURINARIAS"}, {"Extremidades:", "EXTREMIDADES"}})
        linha(gerais, y, legenda, nome, 100);
    // Must follow the last row of the general data, since it fixes the band's height from y.
    gerais->height = px(y + 4);

    // The examination has its own band with its own origin, which is why its offset e starts again
    // at 0.
    report::Band* exame = gerais->addChild(px(400));
    exame->name = QStringLiteral("AoExame");
    qreal e = 0;
    TextoFicha(exame, 0, e, w, QStringLiteral("AO EXAME"), 10, report::Bold);
    e += 18;
    TextoFicha(exame, 0, e, 70, QStringLiteral("Dados Vitais:"), 8, report::Bold);
    campos.campo(exame, 80, e, 30, 60, QStringLiteral("F.C.:"), QStringLiteral("FC"));
    campos.campo(exame, 180, e, 30, 60, QStringLiteral("F.R.:"), QStringLiteral("FR"));
    campos.campo(exame, 280, e, 30, 80, QStringLiteral("P.A.:"), QStringLiteral("PA"));
    e += 15;
    for (const auto& [legenda, nome] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Ap. Respiratório:", "APRESPIRATORIO"}, {"Ap. Cardiovascular:", "APCARVASCULAR"},
             {"Ap. Gastro-intestinal: ", "APGASINTESTINAL"}, {"Ap. Genitutinário:", "APGENITURINARIO"},
             {"MMSS e MMII:", "MMSS_MMII"}, {"Sistema Nervoso:", "SISNERVOSO"}})
        linha(exame, e, legenda, nome, 120);
    TextoFicha(exame, 0, e, 110, QStringLiteral("Exames Realizados:"), 8, report::Bold);
    qreal x = 110;
    // The column name doubles as the printed caption. With w = 700 four tests fit, at 110, 230,
    // 350 and 470; the next position, 590, passes 580, so COAGULOGRAMA opens a second row.
    for (const char* c : {"GLICEMIA", "HT", "HG", "LEUCOGRAMA", "COAGULOGRAMA"}) {
        campos.campo(exame, x, e, 75, 40, QString::fromLatin1(c), QString::fromLatin1(c));
        x += 120;
        if (x > w - 120) {
            x = 110;
            e += 15;
        }
    }
    // Leaves the row of the last test, wherever the wrapping ended.
    e += 15;
    linha(exame, e, "Outros:", "OUTROS", 100);
    linha(exame, e, "Observações:", "OBSERVACAO", 100);
    linha(exame, e, "Anestesia Poposta:", "ANESPROP", 100);
    linha(exame, e, "ASA:", "ASA", 100);
    // The consent text wraps and may stretch, but the signature line below is placed at a fixed e
    // + 80, 74 units under the top of the text. A longer text calls for moving that line, its
    // caption and the band height together.
    report::Label* consentimento = TextoFicha(exame, 0, e + 6, w, kConsentimentoPreAnestesico);
    consentimento->wordWrap = true;
    consentimento->autoStretch = true;
    // Centred on the page: 300 units wide, starting 150 left of the middle. The caption below uses
    // the same box.
    exame->add<report::Shape>(QRectF(px(w / 2 - 150), px(e + 80), px(300), px(2)), report::ShapeType::HorizontalLine);
    TextoFicha(exame, w / 2 - 150, e + 84, 300, QStringLiteral("Assinatura do Paciente"))->alignment = Qt::AlignHCenter;
    exame->height = px(e + 104);
    rodape = CriaRodapeFicha(*this, QStringLiteral("Rel_PreAnestesica"));
}

// Fills the consultation from the row of indice. As in the evaluation, a missing row returns false
// with the labels untouched, so the result must be checked before printing.
bool TRel_PreAnestesica::Carrega()
{
    namespace x = WS_UNIDADE;
    const QVariantMap c = LinhaFicha(QStringLiteral("SELECT * FROM CONSULTA_ANES WHERE INDICE = :INDICE"),
                                     {{QStringLiteral("INDICE"), indice}});
    if (c.isEmpty())
        return false;
    PreencheCabecalhoFicha(cabecalho, LeDadosFicha(c.value(QStringLiteral("CODIGOCPS")).toInt()), true);
    campos.limpa();
    // Name, sex and birth date belong to the patient's record; the age is worked out from them and
    // the consultation's own date.
    const QVariantMap p = LinhaFicha(QStringLiteral("SELECT A_NOME, SEXO, NASC FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                                     {{QStringLiteral("CODIGOPAC"), c.value(QStringLiteral("CODPAC"))}});
    campos.poe(QStringLiteral("NOME"), p.value(QStringLiteral("A_NOME")).toString());
    campos.poe(QStringLiteral("SEXO"), p.value(QStringLiteral("SEXO")).toString());
    // The age in whole years at the consultation.
    const QVariant nasc = p.value(QStringLiteral("NASC"));
    const QVariant data = c.value(QStringLiteral("DATA"));
    // The consultation's date goes first and the birth date second. With either one null the age
    // stays blank instead of being computed from an invalid date.
    campos.poe(QStringLiteral("IDADE"), nasc.isNull() || data.isNull()
                                            ? QString()
                                            : QString::number(IdadeAnos(data.toDate(), nasc.toDate())));
    // The other fields take the column of their own name, so a new field in the constructor needs
    // no line here. The three left out were filled above from the patient, and this loop would
    // overwrite them with values of the consultation row.
    for (auto it = campos.valores.cbegin(); it != campos.valores.cend(); ++it)
        if (it.key() != QLatin1String("NOME") && it.key() != QLatin1String("SEXO") && it.key() != QLatin1String("IDADE"))
            it.value()->caption = ValorFicha(c.value(it.key()));
    // Shows or hides each "X" on every load, which also clears the crosses of the previous
    // consultation.
    for (auto it = cruzes.begin(); it != cruzes.end(); ++it)
        it.value()->enabled = x::sim(c, it.key());
    rodape.atendente->caption = AtendenteAtualFicha();
    return true;
}

// Loads again by itself, so preparing the report directly needs just indice set first.
bool TRel_PreAnestesica::Prepara()
{
    return RenderizaSe(Carrega());
}

namespace {
namespace WS_UNIDADE {

// Owns the two kept reports; a null pointer means not made yet, or released.
struct RelatoriosPreAnestesicos {
    std::unique_ptr<TRel_AvaliacaoPreAnestesica> avaliacao;
    std::unique_ptr<TRel_PreAnestesica> consulta;
};

RelatoriosPreAnestesicos& preAnestesicos()
{
    // Created at the first call and shared by both print functions and the release.
    static RelatoriosPreAnestesicos r;
    return r;
}

// Makes the kept report on its first print, then prints it for the record `indice`; a
// record it cannot read prints nothing.
template <class Relatorio>
void imprimeMantido(std::unique_ptr<Relatorio>& r, int indice, bool direto)
{
    if (!r)
        r = std::make_unique<Relatorio>();
    // The report is reused, so indice has to be replaced before Carrega; otherwise the previous
    // record would be read again.
    r->indice = indice;
    if (r->Carrega())
        SaidaFichaAtendimento().ficha(*r, direto);
}

}  // namespace WS_UNIDADE
}  // namespace

// Passes the holder's pointer by reference, so the report made on the first call stays there for
// the next.
void ImprimeRelAvaliacaoPreAnestesica(int indice, bool direto)
{
    WS_UNIDADE::imprimeMantido(WS_UNIDADE::preAnestesicos().avaliacao, indice, direto);
}

void ImprimeRelPreAnestesica(int indice, bool direto)
{
    WS_UNIDADE::imprimeMantido(WS_UNIDADE::preAnestesicos().consulta, indice, direto);
}

void LiberaRelatoriosPreAnestesicos()
{
    // The old reports are destroyed by this assignment, and a later print starts again from null
    // pointers and rebuilds what it needs.
    WS_UNIDADE::preAnestesicos() = WS_UNIDADE::RelatoriosPreAnestesicos{};
}
