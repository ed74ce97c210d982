/*
 * Lays out the consent term once, in the constructor, and refills the same controls for each
 * request. Boxes are created under a field name and Preenche() later puts values in by that same
 * name, so a name must be changed in both places. Preenche() goes from CODIGO to the request row,
 * from there to its attendance, and then to the patient, hospital, insurer and ward data. The two
 * long texts are read from the forms folder at each filling, with the wording below as fallback.
 */
#include "support/blood/xficha_hemobaTermo.h"

#include <QDir>

#include "consultation/fichas/xFicha_hemoba.h"
#include "core/xRotinasGrade.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "support/blood/xTextosHemoterapia.h"

const char* const kArquivoTermoConsentimento = "hemoba_termo_consentimento.txt";
const char* const kArquivoGlossarioTermo = "hemoba_termo_glossario.txt";

// Printed when the forms folder has no usable consent text. The glossary below has the same role
// for its own file, and its "\n" separates the entries.
QString TermoConsentimentoPadrao()
{
    return QStringLiteral("Declaro que recebi informações claras sobre Transfusão de sangue, fiz perguntas e obtive "
                          "respostas satisfatórias.");
}

QString GlossarioTermoPadrao()
{
    return QStringLiteral("1-Transfusão de sangue é um ato médico\n2-TRALI:");
}

QString FiguraLogoHemocentroTermo()
{
    return QStringLiteral("hemorio.bmp");
}

TFicha_hemobaTermo::TFicha_hemobaTermo()
{
    using report::px;
    title = QStringLiteral("TERMO DE CONSENTIMENTO TRANSFUSÃO DE SANGUE");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    // Positions are given in form pixels and converted by px(). Dividing the 190 mm between the
    // margins by the size of one pixel gives the usable width in the same unit.
    const qreal w = page.contentWidth() / px(1);
    report::Band* b = addBand(report::BandType::Detail, px(1000));
    b->name = QStringLiteral("DetailBand1");
    LogoEmpresa = b->add<report::Picture>(QRectF(0, 0, px(110), px(50)));
    LogoEmpresa->stretch = LogoEmpresa->keepRatio = true;
    LogoHemocentro = b->add<report::Picture>(QRectF(px(w - 110), 0, px(110), px(50)));
    LogoHemocentro->stretch = LogoHemocentro->keepRatio = true;
    LogoHemocentro->name = QStringLiteral("LogoHemocentro");
    // The company lines start at 120 and are w - 240 wide, which leaves 120 units on each side and
    // keeps them clear of the two logos, each 110 wide.
    for (const auto& [y, nome] : {std::pair{0, "RAZAOSOCIAL"}, {14, "ENDERECO_EMP"}, {26, "CIDADE_EMP"}, {38, "CNPJ"}})
        campos.campo(b, 120, y, 0, w - 240, QString(), QString::fromLatin1(nome), y == 0);
    TextoHemoba(b, 0, 60, w, QStringLiteral("TERMO DE CONSENTIMENTO"), 11, report::Bold)->alignment = Qt::AlignHCenter;
    TextoHemoba(b, 0, 80, w, QStringLiteral("TRANSFUSÃO DE SANGUE"), 11, report::Bold)->alignment = Qt::AlignHCenter;
    // The boxes form rows at 104, 136, 168 and 200, 32 apart, which is also their height, so the
    // rows touch. Within a row each x is the sum of the widths before it and the last box takes
    // the rest: 120 + 100 = 220, then w - 220.
    const struct {
        qreal x, y, w;
        const char* legenda;
        const char* nome;
    } caixas[] = {
        {0, 104, 120, "Data", "DATA"},
        {120, 104, 100, "Hora", "HORA"},
        {220, 104, w - 220, "Nome do Paciente", "A_NOME"},
        {0, 136, 160, "CPF", "A_CPF"},
        {160, 136, w - 160, "Convênio", "CONVENIO"},
        {0, 168, 300, "Nome Social", "APELIDO"},
        {300, 168, w - 300, "Nome da Genitora", "MAE"},
        {0, 200, 250, "Unidade / Setor de internação", "NOMEALA"},
        {250, 200, 130, "Leito", "NOMELEITO"},
        {380, 200, 120, "Prontuário", "CODIGOCPS"},
        {500, 200, w - 500, "Cartão SUS", "MATRICULA"},
    };
    for (const auto& c : caixas)
        campos.caixa(b, c.x, c.y, c.w, QString::fromUtf8(c.legenda), QString::fromLatin1(c.nome), 32);
    // Created empty and filled at each print. The last row of boxes ends at 232 and the options
    // start at a fixed 420, which leaves 176 units from 244 for this text.
    Consentimento = TextoHemoba(b, 0, 244, w, QString(), 8);
    Consentimento->name = QStringLiteral("Consentimento");
    Consentimento->wordWrap = true;
    Consentimento->autoStretch = true;
    const char* const opcoes[] = {"(     ) ACEITO", "(     ) NÃO ACEITO", "(     ) NÃO OBTIDO"};
    for (int i = 0; i < 3; ++i)
        TextoHemoba(b, 0, 420 + i * 16, w, QString::fromUtf8(opcoes[i]), 8, report::Bold);
    TextoHemoba(b, 0, 476, w,
                QStringLiteral("Este consentimento é válido para o período de internação e se aplica aos pacientes clínicos "
                               "e cirúrgicos com"),
                7)
        ->wordWrap = true;
    TextoHemoba(b, 0, 490, w, QStringLiteral("válido por 1 ano."), 7);
    const char* const assina[] = {"(     ) Paciente", "(     ) Responsável", "(     ) Médico"};
    // Three equal columns, one for each possible signer. The line is inset by 4 units on both
    // sides, hence the width of w / 3 - 8, so neighbouring lines stay separate.
    for (int i = 0; i < 3; ++i) {
        const qreal xx = i * (w / 3);
        TextoHemoba(b, xx, 512, w / 3, QString::fromUtf8(assina[i]), 8);
        b->add<report::Shape>(QRectF(px(xx + 4), px(560), px(w / 3 - 8), px(4)), report::ShapeType::HorizontalLine);
        TextoHemoba(b, xx, 566, w / 3, QStringLiteral("Assinatura"), 7)->alignment = Qt::AlignHCenter;
    }
    TextoHemoba(b, 0, 590, w,
                QStringLiteral("ESTE DOCUMENTO ESTÁ DE ACORDO COM A LEGISLAÇÃO VIGENTE PARA SERVIÇOS DE HEMOTERAPIA"), 7,
                report::Bold)
        ->alignment = Qt::AlignHCenter;
    TextoHemoba(b, 0, 610, w, QStringLiteral("GLOSSÁRIO"), 8, report::Bold);
    Glossario = TextoHemoba(b, 0, 626, w, QString(), 7);
    Glossario->name = QStringLiteral("Glossario");
    Glossario->wordWrap = true;
    Glossario->autoStretch = true;
    report::Band* rodape = addBand(report::BandType::PageFooter, px(16));
    TextoHemoba(rodape, 0, 2, 200, QStringLiteral("Ficha_hemobaTermo"), 6);
}

// Preenche() only fills the controls and tells whether the request was found; rendering is left to
// the helper that receives it.
bool TFicha_hemobaTermo::Prepara()
{
    return RenderizaSePreencher([this] { return Preenche(); });
}

// The form is reused between prints, so everything variable is emptied before the query. When the
// request is not found, the early return then leaves blanks and not the previous patient's data.
bool TFicha_hemobaTermo::Preenche()
{
    campos.limpa();
    LogoEmpresa->clear();
    LogoHemocentro->clear();
    Consentimento->caption.clear();
    Glossario->caption.clear();
    // The inner join makes a request without its attendance row count as not found, since the data
    // read below depends on that attendance.
    const QVariantMap h = LinhaFicha(QStringLiteral("SELECT H.* FROM HEMOCOMPONENTE H "
                                                    "INNER JOIN CPS1 C ON (C.CODIGOCPS = H.CODIGOCPS) WHERE H.CODIGO = :CODIGO"),
                                     {{QStringLiteral("CODIGO"), CODIGO}});
    if (h.isEmpty())
        return false;
    const int codigocps = h.value(QStringLiteral("CODIGOCPS")).toInt();
    const DadosFicha d = LeDadosFicha(codigocps);
    const AlaLeitoHemoba alaLeito = LeAlaLeitoHemoba(codigocps);
    // With a null LOGO the picture stays as cleared above.
    if (!d.empresa.value(QStringLiteral("LOGO")).isNull())
        LogoEmpresa->loadFromData(d.empresa.value(QStringLiteral("LOGO")).toByteArray());
    // The Rio de Janeiro blood institute's term carries its logo; elsewhere only the hospital's.
    LogoHemocentro->enabled = d.emp("UF").trimmed() == QLatin1String("RJ");
    // The flag is set again at every filling because the object is reused. If the figure file does
    // not exist, the cleared picture is simply left empty.
    if (LogoHemocentro->enabled && ExisteFigura(FiguraLogoHemocentroTermo()))
        LogoHemocentro->load(QDir(PastaFiguras()).filePath(FiguraLogoHemocentroTermo()));
    campos.poe(QStringLiteral("RAZAOSOCIAL"), d.emp("RAZAOSOCIAL"));
    // Trimming removes the joining space when one of the two parts is empty, so a missing district
    // leaves just the street.
    campos.poe(QStringLiteral("ENDERECO_EMP"), (d.emp("ENDERECO") + QLatin1Char(' ') + d.emp("BAIRRO")).trimmed());
    campos.poe(QStringLiteral("CIDADE_EMP"), (d.emp("CIDADE") + QStringLiteral(" - ") + d.emp("UF")).trimmed());
    campos.poe(QStringLiteral("CNPJ"), d.emp("CNPJ"));
    campos.poe(QStringLiteral("DATA"), ValorFicha(h.value(QStringLiteral("DATA"))));
    campos.poe(QStringLiteral("HORA"), ValorFicha(h.value(QStringLiteral("HORA"))));
    for (const char* c : {"A_NOME", "A_CPF", "APELIDO", "MAE"})
        campos.poe(QString::fromLatin1(c), d.pac(c));
    // A_NOME is read here from the insurer's row; the patient's own A_NOME was put in by the loop
    // above.
    campos.poe(QStringLiteral("CONVENIO"), d.conv("A_NOME"));
    campos.poe(QStringLiteral("NOMEALA"), alaLeito.ala);
    campos.poe(QStringLiteral("NOMELEITO"), alaLeito.leito);
    // The box captioned "Prontuário" shows the attendance number, the same key used for the reads
    // above.
    campos.poe(QStringLiteral("CODIGOCPS"), QString::number(codigocps));
    campos.poe(QStringLiteral("MATRICULA"), d.cps("MATRICULA"));
    // Read again at each print, so an edited file takes effect without restarting the program.
    Consentimento->caption =
        TextoFormularioHemoterapia(QString::fromLatin1(kArquivoTermoConsentimento), TermoConsentimentoPadrao());
    Glossario->caption = TextoFormularioHemoterapia(QString::fromLatin1(kArquivoGlossarioTermo), GlossarioTermoPadrao());
    return true;
}
