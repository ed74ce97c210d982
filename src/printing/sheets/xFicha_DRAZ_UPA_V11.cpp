/*
 * Prints the front grid and the prescription part for the current attendance. One table of codes
 * and options drives the front: the constructor draws a box for each distinct option under the key
 * "field|option", and Preenche translates the stored code to the option, rebuilds the key and has
 * the cross placed there. The sheet objects live in one shared holder, are built at the first
 * print and are reused until they are released, so Preenche has to overwrite or clear whatever the
 * last attendance left. Nothing goes to the output unless Carrega succeeds.
 */
#include "printing/sheets/xFicha_DRAZ_UPA_V11.h"

#include <memory>
#include <tuple>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "printing/sheets/xValoresFichaPosto.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The initializer_list only refers to its pairs and does not own them. They stay valid because the
// entries belong to the static table below; an entry built from a temporary list would not outlive
// it.
struct OpcoesCampoUPA {
    const char* campo;
    std::initializer_list<std::pair<const char*, const char*>> valores;   // code, option
};

// Every coded field of the front and the options its codes cross.
const std::initializer_list<OpcoesCampoUPA>& opcoesUPA()
{
    // The order of the pairs is the order of the boxes, not of the codes: CP draws "SEM
    // ALTERAÇÃO", code 2, first. Two codes may lead to one option, as "1" and "S" do for ANTEC. A
    // field added here also needs a row in kLinhasUPA, or neither its boxes nor its cross are
    // drawn.
    static const std::initializer_list<OpcoesCampoUPA> o = {
        {"BEG", {{"1", "BEG"}, {"2", "REG"}}},
        {"EUPNEICO", {{"1", "EUPNEICO"}, {"2", "DISPNÉICO"}}},
        {"CORADO", {{"1", "CORADO"}, {"2", "DESCORADO"}}},
        {"HIDRATADO", {{"1", "HIDRATADO"}, {"2", "DESIDRATADO"}}},
        {"CP", {{"2", "SEM ALTERAÇÃO"}, {"1", "ALTERADO"}}},
        {"RESP", {{"2", "SEM ALTERAÇÃO"}, {"1", "ALTERADO"}}},
        {"CV", {{"2", "SEM ALTERAÇÃO"}, {"1", "ALTERADO"}}},
        {"ABD", {{"2", "SEM ALTERAÇÃO"}, {"1", "ALTERADO"}}},
        {"EX1", {{"2", "SEM ALTERAÇÃO"}, {"1", "ALTERADO"}}},
        {"NEURO", {{"2", "SEM ALTERAÇÃO"}, {"1", "ALTERADO"}}},
        {"ALERGIA", {{"1", "NÃO"}, {"2", "SIM"}}},
        {"ANTEC", {{"1", "HAS"}, {"S", "HAS"}}},
        {"ANTEC1", {{"S", "DM"}}},
        {"ANTEC2", {{"S", "Outros"}}},
        {"GRAVIDADE", {{"O", "VERMELHO"}, {"L", "LARANJA"}, {"A", "AMARELO"}, {"E", "VERDE"}, {"Z", "AZUL"}}},
        {"CONDUTA", {{"1", "Plano Diagnóstico"}, {"2", "Observação"}, {"3", "Sala Vermelha"}, {"4", "Alta"}}},
        {"DESTINOALTA",
         {{"1", "Domicílio"}, {"2", "Transferência"}, {"3", "Óbito"}, {"4", "Internamento"}, {"5", "por evasão"}}},
    };
    return o;
}

// The rows of the grid: a caption and the fields whose options it holds, with their
// alteration texts.
struct LinhaUPA {
    // Empty for a row that continues the one above, as ANTEC1 and ANTEC2 do under "Antecedentes:".
    const char* legenda;
    // Serves as the key into opcoesUPA, as the attendance column Preenche reads, and, with an "X"
    // in front, in the name of the cross label. The three have to stay the same word.
    const char* campo;
    // A name used here must also be in Preenche's list of copied columns, or the text stays
    // unfilled.
    const char* texto;   // the field printed beside the options, or null
};

// Printed from top to bottom in this order, 16 units a row, so the 17 rows take 272.
const LinhaUPA kLinhasUPA[] = {
    {"Estado Geral:", "BEG", nullptr},         {"Respiração:", "EUPNEICO", nullptr},
    {"Mucosas:", "CORADO", nullptr},           {"Hidratação:", "HIDRATADO", nullptr},
    {"Cabeça e Pescoço:", "CP", "CP_ALT"},     {"Ap. Respiratório:", "RESP", "RESP_ALT"},
    {"Ap. Cardiovascular:", "CV", "CV_ALT"},   {"Abdome:", "ABD", "ABD_ALT"},
    {"Extremidades:", "EX1", "EX1_OUTROS"},    {"Neurológico:", "NEURO", "NEURO_ALT"},
    {"Alergia:", "ALERGIA", "ALERGIA_OUTROS"}, {"Antecedentes:", "ANTEC", nullptr},
    {"", "ANTEC1", nullptr},                   {"", "ANTEC2", "ANTEC_OUTROS"},
    {"Classificação:", "GRAVIDADE", nullptr},  {"Conduta:", "CONDUTA", nullptr},
    {"Destino Alta:", "DESTINOALTA", nullptr},
};

// Makes the key shared by drawing and crossing, for example "CP|ALTERADO". The field has to be
// part of it because the same option text recurs in several rows, such as "ALTERADO" for CP, RESP
// and CV.
QString chaveUPA(const QString& campo, const QString& opcao)
{
    return campo + QLatin1Char('|') + opcao;
}

}  // namespace WS_UNIDADE
}  // namespace

// Searches the table for the field and then for the trimmed code, taking the first match.
// GRAVIDADE with " L " gives "LARANJA"; a lower-case "l" matches nothing, since the comparison is
// case-sensitive.
QString OpcaoFichaUPA(const QString& campo, const QString& valor)
{
    const QString v = valor.trimmed();
    for (const auto& c : WS_UNIDADE::opcoesUPA())
        if (campo == QLatin1String(c.campo))
            for (const auto& [codigo, opcao] : c.valores)
                if (v == QLatin1String(codigo))
                    return QString::fromUtf8(opcao);
    return {};
}

TFicha_DRAZ_UPA_V11::TFicha_DRAZ_UPA_V11()
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("FICHA PRONTO ATENDIMENTO");
    const qreal w = PaginaA4Ficha();
    cabecalho = CriaCabecalhoFicha(*this, title, false);
    logo2 = cabecalho.banda->add<report::Picture>(QRectF(px(w - 210), 0, px(100), px(60)));
    logo2->name = QStringLiteral("Logo2");
    logo2->stretch = true;
    logo2->keepRatio = true;

    report::Band* topo = addBand(report::BandType::Title, px(110));
    topo->name = QStringLiteral("Paciente");
    CaixaFicha(topo, 0, 0, w, 106, QStringLiteral(" Paciente "));
    const qreal m = w / 2 + 10;
    const CamposFicha::Linha linhas[] = {
        {6, 14, 35, 300, "Nome:", "NOME"},             {m + 100, 14, 55, 80, "Prontuário:", "CODIGOPAC"},
        {6, 28, 30, 70, "Nasc:", "NASC"},              {120, 28, 35, 120, "Idade:", "IDADE"},
        {m, 28, 70, 140, "Identidade:", "IDENTIDADE"}, {6, 42, 30, 300, "Mãe:", "MAE"},
        {6, 56, 52, 250, "Endereço:", "ENDERECO"},     {320, 56, 20, 50, "Nº:", "NUMERO"},
        {400, 56, 40, 150, "Compl.:", "COMPLEMENTO"},  {6, 70, 40, 150, "Bairro:", "BAIRRO"},
        {200, 70, 40, 150, "Cidade:", "CIDADE"},       {400, 70, 20, 30, "UF:", "UF"},
        {450, 70, 30, 80, "CEP:", "CEP"},              {6, 84, 50, 100, "Telefone:", "TELEFONE"},
        {170, 84, 40, 100, "Celular:", "CELULAR"},     {m, 84, 55, 200, "Convênio:", "CONVENIO"},
    };
    campos.campos(topo, linhas, "NOME");

    report::Band* corpo = addBand(report::BandType::Detail, px(700));
    corpo->name = QStringLiteral("Grade");
    qreal y = 0;
    TextoFicha(corpo, 0, y, 80, QStringLiteral("Faixa Etária:"), 8, report::Bold);
    // The age group has no entry in opcoesUPA because it is worked out from the birth date. Its
    // two keys are written by hand here and again in Preenche, and both places must spell them
    // alike.
    grade.opcao(corpo, 120, y, 100, QStringLiteral("PEDIATRIA"), x::chaveUPA(QStringLiteral("IDADE"), QStringLiteral("PEDIATRIA")));
    grade.opcao(corpo, 230, y, 100, QStringLiteral("ADULTO"), x::chaveUPA(QStringLiteral("IDADE"), QStringLiteral("ADULTO")));
    cruzes.insert(QStringLiteral("IDADE"), MarcaFicha(corpo, QStringLiteral("XIDADE")));
    y += 18;
    TextoFicha(corpo, 0, y, 110, QStringLiteral("QUEIXA PRINCIPAL:"), 8, report::Bold);
    campos.campo(corpo, 110, y, 0, w - 110, QString(), QStringLiteral("ATENDIMENTO"))->wordWrap = true;
    y += 32;
    // Captions and column names differ for two of these: TA1 prints beside "PA:" and TA2 beside
    // "Temp:".
    const struct {
        qreal x;
        const char* legenda;
        const char* nome;
    } vitais[] = {{0, "FC:", "FC"}, {110, "FR:", "FR"}, {220, "PA:", "TA1"}, {330, "Temp:", "TA2"}, {440, "SD:", "SD"}};
    for (const auto& v : vitais)
        campos.campo(corpo, v.x, y, 30, 70, QString::fromUtf8(v.legenda), QString::fromLatin1(v.nome));
    y += 18;
    for (const x::LinhaUPA& l : x::kLinhasUPA) {
        const QString campo = QString::fromLatin1(l.campo);
        TextoFicha(corpo, 0, y, 110, QString::fromUtf8(l.legenda), 8, report::Bold);
        // c is the left edge of the next box and ends up after the last one, where the row's free
        // text begins. For CP the boxes stand at 110 and 205, c ends at 300 and CP_ALT is printed
        // from 305.
        qreal c = 110;
        for (const auto& o : x::opcoesUPA())
            if (campo == QLatin1String(o.campo)) {
                // Options already drawn in this row. The second code for "HAS" is skipped before c
                // advances, so it leaves neither a double box nor a gap.
                QStringList vistas;
                for (const auto& [codigo, opcao] : o.valores) {
                    const QString t = QString::fromUtf8(opcao);
                    if (vistas.contains(t))
                        continue;
                    vistas << t;
                    grade.opcao(corpo, c, y, 100, t, x::chaveUPA(campo, t));
                    // The longer options of these two rows get 105 units instead of 95; the fifth
                    // box of DESTINOALTA then starts at 530.
                    c += campo == QLatin1String("DESTINOALTA") || campo == QLatin1String("CONDUTA") ? 105 : 95;
                }
            }
        // One cross a row is enough, because a field holds one code at a time. Preenche walks this
        // map, so a field registered here is crossed without further code.
        cruzes.insert(campo, MarcaFicha(corpo, QStringLiteral("X") + campo));
        if (l.texto)
            campos.campo(corpo, c + 5, y, 0, w - c - 5, QString(), QString::fromLatin1(l.texto));
        y += 16;
    }
    campos.campo(corpo, 0, y + 2, 30, 80, QStringLiteral("CID:"), QStringLiteral("A_CID"));
    y += 20;
    TextoFicha(corpo, 0, y, 100, QStringLiteral("Evolução"), 8, report::Bold);
    campos.campo(corpo, 0, y + 16, 0, w, QString(), QStringLiteral("TRATAMENTO"))->wordWrap = true;
    y += 60;
    TextoFicha(corpo, 0, y, 40, QStringLiteral("Data:"));
    // Date and time come from the report system and not from the attendance; Preenche does not set
    // them.
    corpo->add<report::SystemData>(QRectF(px(40), px(y), px(70), px(13)), report::SystemKind::Date);
    TextoFicha(corpo, 120, y, 40, QStringLiteral("Hora:"));
    corpo->add<report::SystemData>(QRectF(px(160), px(y), px(50), px(13)), report::SystemKind::Time);
    corpo->add<report::Shape>(QRectF(px(w / 2 - 150), px(y + 30), px(300), px(2)), report::ShapeType::HorizontalLine);
    std::tie(w_Medico, w_Cremeb) = NomeEConselhoFicha(corpo, w / 2 - 150, y + 34, 300, QStringLiteral("Médico"), QStringLiteral("CRM"));
    corpo->height = px(y + 70);
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Pronto Atendimento"));
}

void TFicha_DRAZ_UPA_V11::Preenche(const DadosFicha& d)
{
    namespace x = WS_UNIDADE;
    PreencheCabecalhoFicha(cabecalho, d, true);
    // Clearing comes first because the sheet is reused: a company without a LOGO would otherwise
    // keep the picture of the one printed before.
    logo2->clear();
    logo2->enabled = SimFicha("InstFicha_DRAZ_UPA_V11");
    if (logo2->enabled && !d.empresa.value(QStringLiteral("LOGO")).isNull())
        logo2->loadFromData(d.empresa.value(QStringLiteral("LOGO")).toByteArray());
    // The general patient fill goes first, so that the single values put below are the ones that
    // stand.
    campos.preenchePaciente(d);
    campos.poe(QStringLiteral("IDADE"), IdadeFichaPosto(d));
    campos.poe(QStringLiteral("ENDERECO"), d.pac("ENDERECO").trimmed());
    for (const char* c : {"NUMERO", "COMPLEMENTO", "BAIRRO", "CIDADE", "UF"})
        campos.poe(QString::fromLatin1(c), d.pac(c));
    campos.poe(QStringLiteral("IDENTIDADE"), d.pac("IDENTIDADE"));
    // These have the same name on the sheet and in the attendance, so they are copied in one loop.
    // The two long texts go through textoCps instead.
    for (const char* c : {"FC", "FR", "TA1", "TA2", "SD", "A_CID", "CP_ALT", "RESP_ALT", "CV_ALT", "ABD_ALT", "EX1_OUTROS",
                          "NEURO_ALT", "ALERGIA_OUTROS", "ANTEC_OUTROS"})
        campos.poe(QString::fromLatin1(c), d.cps(c));
    campos.poe(QStringLiteral("ATENDIMENTO"), d.textoCps("ATENDIMENTO"));
    campos.poe(QStringLiteral("TRATAMENTO"), d.textoCps("TRATAMENTO"));

    const QVariant nasc = d.paciente.value(QStringLiteral("NASC"));
    // The age is taken at A_DATAFAT, so a later reprint keeps the same age group; today's date
    // serves only when that date is not valid. Age 12 crosses PEDIATRIA and age 13 ADULTO.
    const QDate referencia = d.dataCps("A_DATAFAT").isValid() ? d.dataCps("A_DATAFAT") : QDate::currentDate();
    const int anos = IdadeAnos(referencia, nasc.isNull() ? QDate() : nasc.toDate());
    CruzaFicha(cruzes.value(QStringLiteral("IDADE")), grade,
               x::chaveUPA(QStringLiteral("IDADE"), anos < 13 ? QStringLiteral("PEDIATRIA") : QStringLiteral("ADULTO")));
    for (auto it = cruzes.cbegin(); it != cruzes.cend(); ++it) {
        // Already crossed above, and its group is derived from the age rather than from a code.
        if (it.key() == QLatin1String("IDADE"))
            continue;
        // The temporary made by toLatin1 lives until the end of this full expression, so the
        // pointer is valid during the call. It must not be stored in a variable for later use.
        const QString opcao = OpcaoFichaUPA(it.key(), d.cps(it.key().toLatin1().constData()));
        // Called for fields without an option too, because the cross may still stand where the
        // last attendance put it. The empty key means no option, which "BEG|" would not.
        CruzaFicha(it.value(), grade, opcao.isEmpty() ? QString() : x::chaveUPA(it.key(), opcao));
    }

    // The professional of the user who prints; without one the design's captions stay.
    w_Medico->caption = QStringLiteral("Médico");
    w_Cremeb->caption = QStringLiteral("CRM");
    // The checks run from left to right and stop at the first that fails, so the field is read
    // only from an open dataset with a row. Otherwise an invalid value goes on to the lookup.
    const QVariant medico = Dados && Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()
                                ? Dados->Vendedor->field(QStringLiteral("MEDICO")).value()
                                : QVariant();
    const ProfissionalFicha p = LeProfissionalFicha(medico);
    if (p.encontrado) {
        w_Medico->caption = p.nome;
        w_Cremeb->caption = ConselhoFicha(p, true, QStringLiteral(":"));
    }
    rodape.atendente->caption = AtendenteAtualFicha();
}

TFicha_DRAZ_UPA_Prescricao_V1::TFicha_DRAZ_UPA_Prescricao_V1(bool segunda_) : segunda(segunda_)
{
    using report::px;
    title = QStringLiteral("Ficha de Pronto Atendimento ");
    const qreal w = PaginaA4Ficha();
    report::Band* topo = addBand(report::BandType::PageHeader, px(90));
    topo->name = QStringLiteral("Titulo");
    // The three boxes are alike but for position: 11 from the left edge, centred through w / 2 -
    // 50, and at w - 111, which leaves the same margin of 11 on the right.
    const auto logo = [&](qreal x, const char* nomeLogo) {
        auto* p = topo->add<report::Picture>(QRectF(px(x), 0, px(100), px(50)));
        p->name = QString::fromLatin1(nomeLogo);
        p->stretch = true;
        p->keepRatio = true;
        return p;
    };
    logo1 = logo(11, "Logo1");
    logo2 = logo(w / 2 - 50, "Logo2");
    logo3 = logo(w - 111, "Logo3");
    TextoFicha(topo, 120, 4, w - 240, QStringLiteral("Ficha de Pronto Atendimento "), 12, report::Bold)->alignment =
        Qt::AlignHCenter;
    TextoFicha(topo, 120, 22, w - 240, QStringLiteral("Parte 2"), 10, report::Bold)->alignment = Qt::AlignHCenter;
    TextoFicha(topo, 0, 56, 40, QStringLiteral("Nome:"), 8, report::Bold);
    nome = TextoFicha(topo, 40, 56, 400, QString(), 9, report::Bold);
    nome->name = QStringLiteral("A_NOME");
    TextoFicha(topo, 460, 56, 60, QStringLiteral("Prontuário:"), 8, report::Bold);
    codigopac = TextoFicha(topo, 520, 56, 100, QString());
    codigopac->name = QStringLiteral("CODIGOPAC");
    report::Band* corpo = addBand(report::BandType::Detail, px(860));
    TextoFicha(corpo, 0, 0, w * 0.6, QStringLiteral("Prescrição Médica"), 9, report::Bold);
    TextoFicha(corpo, w * 0.6 + 4, 0, w * 0.4 - 4, QStringLiteral("Horário de Medicação"), 9, report::Bold);
    TextoFicha(corpo, w * 0.6 + 4, 16, 80, QStringLiteral("Data"));
    TextoFicha(corpo, w * 0.6 + 90, 16, 80, QStringLiteral("Hora"));
    // Draws 41 ruled rows, y running from 34 to 834. Each rule lies 14 below its y, so the last
    // one is at 848, inside the band's 860. The rule is split in two with a gap of 4 between
    // prescription and times.
    for (qreal y = 34; y < 840; y += 20) {
        corpo->add<report::Shape>(QRectF(0, px(y + 14), px(w * 0.6), px(2)), report::ShapeType::HorizontalLine);
        corpo->add<report::Shape>(QRectF(px(w * 0.6 + 4), px(y + 14), px(w * 0.4 - 4), px(2)),
                                  report::ShapeType::HorizontalLine);
    }
}

void TFicha_DRAZ_UPA_Prescricao_V1::Preenche(const DadosFicha& d)
{
    using report::px;
    nome->caption = d.cps("A_NOME");
    codigopac->caption = d.cps("CODIGOPAC");
    const QVariant bytes = d.empresa.value(QStringLiteral("LOGO"));
    // All three pictures get the same image; each is cleared first so that none from an earlier
    // company remains.
    for (report::Picture* p : {logo1, logo2, logo3}) {
        p->clear();
        if (!bytes.isNull())
            p->loadFromData(bytes.toByteArray());
    }
    // The installation's single logo at the left; elsewhere the three.
    const bool umLogo = SimFicha("InstFicha_DRAZ_UPA_Prescricao_V1");
    // The single logo is logo3 moved to the left margin, with logo1, which occupies that place,
    // hidden.
    logo1->enabled = logo2->enabled = !umLogo;
    logo3->enabled = true;
    // contentWidth() is already in report units, so only the 111 goes through px. The move back to
    // the right is needed because the setting may have differed at the last print.
    logo3->geometry.moveLeft(umLogo ? px(11) : page.contentWidth() - px(111));
}

namespace {
namespace WS_UNIDADE {

// Owns the sheets; each pointer is null until the first print that needs it.
struct FichasProntoAtendimento {
    std::unique_ptr<TFicha_DRAZ_UPA_V11> frente;
    std::unique_ptr<TFicha_DRAZ_UPA_Prescricao_V1> prescricao;
    std::unique_ptr<TFicha_DRAZ_UPA_Prescricao_V1_2> segunda;
};

FichasProntoAtendimento& fichasPA()
{
    static FichasProntoAtendimento f;
    return f;
}

// Gives 0 when there is no open attendance dataset or it has no row, which both print functions
// take as nothing to print.
int atendimentoAtual()
{
    if (!Dados || !Dados->CPS1 || !Dados->CPS1->active() || Dados->CPS1->isEmpty())
        return 0;
    return Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger();
}

}  // namespace WS_UNIDADE
}  // namespace

void ImprimeFichaProntoAtendimento(bool direto)
{
    namespace x = WS_UNIDADE;
    const int codigocps = x::atendimentoAtual();
    if (codigocps <= 0)
        return;
    // A reference to the holder's own pointer, so the sheet created here stays for the next print.
    auto& f = x::fichasPA().frente;
    if (!f)
        f = std::make_unique<TFicha_DRAZ_UPA_V11>();
    // Has to be set before Carrega, which takes no argument.
    f->codigocps = codigocps;
    if (f->Carrega())
        SaidaFichaAtendimento().ficha(*f, direto);
}

void ImprimePrescricaoProntoAtendimento()
{
    namespace x = WS_UNIDADE;
    const int codigocps = x::atendimentoAtual();
    if (codigocps <= 0)
        return;
    x::FichasProntoAtendimento& f = x::fichasPA();
    if (!f.prescricao)
        f.prescricao = std::make_unique<TFicha_DRAZ_UPA_Prescricao_V1>();
    if (!f.segunda)
        f.segunda = std::make_unique<TFicha_DRAZ_UPA_Prescricao_V1_2>();
    f.prescricao->codigocps = f.segunda->codigocps = codigocps;
    // Both pages must load before anything is output, so the part never goes out with one page
    // only. If the first fails, the second is not tried.
    if (!f.prescricao->Carrega() || !f.segunda->Carrega())
        return;
    report::CompositeReport c;
    c.title = QStringLiteral("Ficha de Pronto Atendimento ");
    // The order of the two add calls is the order of the pages.
    c.add(*f.prescricao);
    c.add(*f.segunda);
    SaidaFichaAtendimento().composto(c);
}

void LiberaFichasProntoAtendimento()
{
    // Assigning an empty holder destroys the sheets it had, so this must not run while one of them
    // is still in use. The next print builds new ones.
    WS_UNIDADE::fichasPA() = WS_UNIDADE::FichasProntoAtendimento{};
}
