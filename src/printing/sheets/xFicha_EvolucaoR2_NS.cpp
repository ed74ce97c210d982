/*
 * Builds a landscape report whose rows are an attendance's evolution notes, and keeps one instance
 * of it between prints. The constructor lays out the bands once; Carrega then reads the notes into
 * notas_, fills the heading and hands the report a cursor tied to atual_. While the pages render,
 * the group and detail handlers read the note at atual_, so the bands hold no data of their own
 * and must be refilled for each note. The attendance code and the profession filter have to be set
 * before Carrega, and output follows only when it returns true.
 */
#include "printing/sheets/xFicha_EvolucaoR2_NS.h"
#include "printing/sheets/xEvolucoesPorProfissao.h"

#include <memory>

#include "core/xRotinasDatas.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "printing/xCursorLinhas.h"
#include "printing/sheets/xGradeFicha.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/richtext/PlainText.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// An absent column gives an invalid variant and so reads like a null one: both come out empty.
// Trimming makes a value of blanks count as empty too, which the isEmpty tests below rely on.
QString valorNota(const QVariantMap& n, const char* c)
{
    const QVariant v = n.value(QString::fromLatin1(c));
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Reduces the RTF of the note to bare text so that Carrega can compare its wording. Bytes are
// passed on as they are, while a value that arrives as a string is first encoded as UTF-8.
QString textoNota(const QVariantMap& n)
{
    const QVariant v = n.value(QStringLiteral("CONTEUDO"));
    if (v.isNull())
        return {};
    return richtext::plainTextOfRtf(v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8());
}

// Writes up to two decimals with a decimal comma and without idle zeros. 36.5 goes from "36.50" to
// "36.5" to "36,5", and 37 goes from "37.00" to "37." to "37".
QString numeroNota(const QVariantMap& n, const char* c)
{
    const QVariant v = n.value(QString::fromLatin1(c));
    if (v.isNull())
        return {};
    QString t = QString::number(v.toDouble(), 'f', 2);
    // The loop stops at the decimal point, so the zeros of the whole part survive: "100.00" ends
    // as "100", not "1".
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The author's initials: the user's own row or the linked professional's.
QImage rubricaNota(const QVariant& usuario, const QVariant& medico)
{
    // Without the image database the result is a null image, which PreencheNota takes as the sign
    // to draw the signature line.
    if (!SGBD || !SGBD->Imagens)
        return {};
    db::Statement s(*SGBD->Imagens, SGBD->TransImagens);
    // The owner's kind and code are stored together in TIPO, so user 12 is looked up as
    // "USUARIO12". When both the user and the professional have a row, the lowest CODIGO wins,
    // whichever of the two it belongs to.
    s.setSql(QStringLiteral("SELECT FIRST 1 IMAGEM FROM IMAGENS WHERE ((UPPER(TIPO) = :TIPO) OR (UPPER(TIPO) = :TIPO1)) "
                            "AND NOME = :NOME ORDER BY CODIGO"));
    s.param(QStringLiteral("TIPO")).setValue(QStringLiteral("USUARIO") + usuario.toString());
    s.param(QStringLiteral("TIPO1")).setValue(QStringLiteral("MEDICOS") + medico.toString());
    s.param(QStringLiteral("NOME")).setValue(QStringLiteral("RUBRICA"));
    s.execute();
    QImage imagem;
    // No row, a null blob or bytes that cannot be decoded all leave the image null.
    if (s.next() && !s.value(0).isNull())
        imagem.loadFromData(s.value(0).toByteArray());
    s.close();
    return imagem;
}

}  // namespace WS_UNIDADE
}  // namespace

QString TituloEvolucao(const QString& tipo)
{
    // Built on the first call and kept for later ones. The lookup key is trimmed, so a code padded
    // with blanks, such as "2 ", still finds its title.
    static const QMap<QString, QString> titulos = {
        {QStringLiteral("N"), QStringLiteral("Evolução de R.N.")},
        {QStringLiteral("7"), QStringLiteral("Anotações de Enfermagem")},
        {QStringLiteral("1"), QStringLiteral("Evolução de Enfermagem")},
        {QStringLiteral("2"), QStringLiteral("Evolução Médica")},
        {QStringLiteral("3"), QStringLiteral("Evolução de Nutrição")},
        {QStringLiteral("4"), QStringLiteral("Evolução de Fisioterapia")},
        {QStringLiteral("5"), QStringLiteral("Evolução do Serviço Social")},
        {QStringLiteral("6"), QStringLiteral("Evolução do Serviço de Psicologia")},
        {QStringLiteral("8"), QStringLiteral("Evolução do Serviço de Fonoaudiologia")},
        {QStringLiteral("9"), QStringLiteral("Evolução do Serviço de Farmácia")},
        {QStringLiteral("0"), QStringLiteral("Evolução do Serviço de Odontologia")}};
    return titulos.value(tipo.trimmed());
}

// Joins the recorded values in a fixed order, each followed by a comma and a space. A note with
// TEMPERATURA 36.5 and FC 80 gives "Temperatura:36,5, FC:80".
QString SinaisVitaisEvolucao(const QVariantMap& n)
{
    namespace x = WS_UNIDADE;
    QString t;
    // An empty value adds nothing, not even its label, so the line holds just what was recorded.
    const auto parte = [&](const QString& rotulo, const QString& valor, const QString& sufixo = {}) {
        if (!valor.isEmpty())
            t += rotulo + valor + sufixo + QStringLiteral(", ");
    };
    parte(QStringLiteral("Temperatura:"), x::numeroNota(n, "TEMPERATURA"));
    const std::pair<const char*, const char*> inteiros[] = {{"FR:", "FR"}, {"FC:", "FC"}, {"PAS:", "PAS"}, {"PAD:", "PAD"}};
    for (const auto& [rotulo, coluna] : inteiros)
        parte(QString::fromLatin1(rotulo), x::valorNota(n, coluna));
    parte(QStringLiteral("PAM:"), x::numeroNota(n, "PAM"));
    parte(QStringLiteral("PIC:"), x::valorNota(n, "PIC"));
    parte(QStringLiteral("SO2:"), x::valorNota(n, "SO2"), QStringLiteral("%"));
    parte(QStringLiteral("glicemia:"), x::valorNota(n, "GLICEMIA"));
    parte(QStringLiteral("escala de dor:"), x::valorNota(n, "DOR"));
    parte(QStringLiteral("VO:"), x::valorNota(n, "VO"));
    // A zero here is treated as nothing recorded and is left out, unlike VO above, where a zero is
    // printed as "VO:0".
    if (x::valorNota(n, "IV") != QLatin1String("0"))
        parte(QStringLiteral("IV:"), x::valorNota(n, "IV"));
    const std::pair<const char*, const char*> volumes[] = {
        {"MED:", "MED"}, {"sangue:", "SANGUE"}, {"diurese:", "DIURESE"}, {"GI:", "GI"}, {"DRE:", "DRE"}};
    for (const auto& [rotulo, coluna] : volumes)
        parte(QString::fromLatin1(rotulo), x::valorNota(n, coluna));
    // These columns work as flags: a value that is not blank adds the word on the right, and the
    // value itself is not printed.
    const std::pair<const char*, const char*> sinais[] = {
        {"SONOLENCIA", "sonolencia"}, {"CONFUSAOMENTAL", "confusao mental"}, {"AGITACAO", "agitação"},
        {"COMA", "coma"},             {"DISPNEIA", "dispnéia"},              {"NECESSITAO2", "necessita de o2"}};
    for (const auto& [coluna, palavra] : sinais)
        if (!x::valorNota(n, coluna).isEmpty())
            t += QString::fromUtf8(palavra) + QStringLiteral(", ");
    // Removes the separator left after the last part. With no parts the string is already empty
    // and stays so.
    t.chop(2);
    return t;
}

QString DataEvolucao(const QDateTime& momento)
{
    // Starts on Monday because dayOfWeek() counts from 1 for Monday to 7 for Sunday: a Wednesday
    // is 3 and picks index 2, "qua".
    static const char* const dias[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
    // An invalid date has dayOfWeek() 0, which would index the table at -1, so it has to leave
    // here.
    if (!momento.isValid())
        return {};
    return momento.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
           QString::fromUtf8(dias[momento.date().dayOfWeek() - 1]) + QLatin1Char(' ') +
           momento.toString(QStringLiteral("hh:mm"));
}

// Creates the layout without reading data. The handlers capture this object and look at notas_ and
// atual_ at print time, so the same layout serves one load after another.
TFicha_EvolucaoR2_NS::TFicha_EvolucaoR2_NS()
{
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    previewMinimizeButton = false;
    // The page's usable width in layout units, the unit TextoFicha takes; the rectangles given
    // directly to the bands are converted with px().
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, QStringLiteral("Evolução Multiprofissional"), false);
    cabecalho.circulo->enabled = false;
    report::Band* cab = cabecalho.banda;
    const CamposFicha::Linha linhas[] = {
        {0, 120, 35, 300, "Nome:", "A_NOME"},        {400, 120, 65, 80, "Atendimento", "CODIGOCPS"},
        {560, 120, 60, 80, "Prontuário", "CODIGOPAC"}, {0, 134, 55, 250, "Convênio:", "CONVENIO"},
        {320, 134, 35, 60, "Idade:", "IDADE"},       {420, 134, 30, 80, "Nasc:", "NASC"},
        {560, 134, 55, 300, "Ala/Leito:", "LEITO"},
    };
    campos.campos(cab, linhas);
    cab->height = px(152);
    // The configured title and the group's own title are written to the same label, so the later
    // write stands. The group handler writes nothing for a type without a title, which leaves the
    // caption it finds.
    cab->beforePrint = [this](report::Band&, bool&) {
        const QString titulo = IniUser ? IniUser->readString(QStringLiteral("Evolucao"), QStringLiteral("Titulo")).trimmed()
                                       : QString();
        if (!titulo.isEmpty())
            w_Titulo->caption = titulo;
    };

    // A change in this value starts a new group. That works because Carrega sorts by TIPO first;
    // unsorted notes would repeat a profession's title at each switch.
    grupo = addGroup(px(22), [this] {
        return atual_ < notas_.size() ? notas_.at(atual_).value(QStringLiteral("TIPO")) : QVariant();
    });
    grupo->name = QStringLiteral("QRGroup1");
    w_Titulo = TextoFicha(grupo, 0, 2, w, QStringLiteral("Evolução Médica"), 11, report::Bold);
    w_Titulo->name = QStringLiteral("w_Titulo");
    w_Titulo->alignment = Qt::AlignHCenter;
    // Sets the title from the first note of the group, with the bounds test needed because at()
    // throws past the end.
    grupo->beforePrint = [this](report::Band&, bool&) {
        if (atual_ >= notas_.size())
            return;
        const QString t = TituloEvolucao(notas_.at(atual_).value(QStringLiteral("TIPO")).toString());
        if (!t.isEmpty())
            w_Titulo->caption = t;
    };

    nota = addBand(report::BandType::Detail, px(120));
    nota->name = QStringLiteral("QRBand1");
    numero = TextoFicha(nota, 0, 0, 400, QString(), 9, report::Bold);
    numero->name = QStringLiteral("Numero");
    vitais = TextoFicha(nota, 0, 16, w - 260, QString());
    vitais->name = QStringLiteral("Vitais");
    vitais->wordWrap = true;
    // The text gives way to a 250-unit strip on the right for the initials and the author's data.
    // Its height of 18 is a start, as autoStretch lets it grow with the note.
    texto = nota->add<report::RichText>(QRectF(0, px(34), px(w - 260), px(18)));
    texto->autoStretch = true;
    texto->font = report::font(QStringLiteral("Arial"), 9);
    rubrica = nota->add<report::Picture>(QRectF(px(w - 250), 0, px(120), px(50)));
    rubrica->stretch = true;
    // Lies just under the picture, at 50, with the same left edge and width, so it serves as the
    // line to sign on when no picture is drawn.
    linhaAssinatura = nota->add<report::Shape>(QRectF(px(w - 250), px(50), px(120), px(2)), report::ShapeType::HorizontalLine);
    w_Nome = TextoFicha(nota, w - 125, 0, 125, QString(), 8, report::Bold);
    w_Conselho = TextoFicha(nota, w - 125, 14, 125, QString());
    w_Numero = TextoFicha(nota, w - 125, 28, 125, QString());
    // Suppresses the band when there is no current note; otherwise fills it just before it is laid
    // out, so its height can follow the text.
    nota->beforePrint = [this](report::Band&, bool& imprime) {
        imprime = atual_ < notas_.size();
        if (imprime)
            PreencheNota(notas_.at(atual_));
    };

    w_Rodape = addBand(report::BandType::Summary, px(20));
    w_Rodape->name = QStringLiteral("w_Rodape");
    legendaDigitador = TextoFicha(w_Rodape, 0, 2, 60, QStringLiteral("Digitador:"));
    digitador = TextoFicha(w_Rodape, 60, 2, 300, QString());
    TextoFicha(w_Rodape, w - 200, 2, 200, QStringLiteral("Ficha_EvolucaoR2_NS"))->alignment = Qt::AlignRight;
    CriaRodapeFicha(*this, QStringLiteral("Mod. Evolução"));
}

// Returns false, with notas_ empty, when no note is left to print; the heading and fields are then
// not touched.
bool TFicha_EvolucaoR2_NS::Carrega()
{
    // The form is reused, so a second load would otherwise add to the notes of the first.
    notas_.clear();
    // The inner joins drop notes whose attendance or patient row is missing. E.* supplies the
    // columns that the print code asks for by name, and one missing from the result prints as
    // empty without an error.
    QString sql = QStringLiteral(
        "SELECT E.*, C.CONVENIO, P.A_NOME, P.NASC, P.CODIGOPAC FROM EVOLUCAOENF E "
        "INNER JOIN CPS1 C ON (C.CODIGOCPS = E.CODIGOCPS) INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
        "WHERE E.CODIGOCPS = :CODIGOCPS");
    QVariantMap parametros{{QStringLiteral("CODIGOCPS"), codigocps}};
    // An empty tipo leaves the filter out. The sort is appended after this point because the
    // condition must come before ORDER BY.
    if (!tipo.isEmpty()) {
        sql += QStringLiteral(" AND E.TIPO = :TIPO");
        parametros.insert(QStringLiteral("TIPO"), tipo);
    }
    // The vital-signs-only entries are charted elsewhere.
    for (const QVariantMap& l : LinhasFicha(sql + QStringLiteral(" ORDER BY E.TIPO, E.DATAHORA"), parametros))
        if (WS_UNIDADE::textoNota(l).trimmed() != QLatin1String("SINAIS VITAIS"))
            notas_.push_back(l);
    if (notas_.empty())
        return false;
    // The rows belong to one attendance, so the patient's data can be taken from the first of
    // them.
    const QVariantMap& primeira = notas_.front();
    const DadosFicha d = LeDadosFicha(codigocps);
    PreencheCabecalhoFicha(cabecalho, d, true);
    campos.limpa();
    campos.poe(QStringLiteral("A_NOME"), primeira.value(QStringLiteral("A_NOME")).toString());
    campos.poe(QStringLiteral("CODIGOCPS"), QString::number(codigocps));
    campos.poe(QStringLiteral("CODIGOPAC"), primeira.value(QStringLiteral("CODIGOPAC")).toString());
    campos.poe(QStringLiteral("CONVENIO"), d.conv("A_NOME"));
    // Age and bed are those of this moment, not of today. As the sort puts TIPO before DATAHORA,
    // this is the earliest note of the first profession, which need not be the earliest of the
    // attendance.
    const QDateTime momento = primeira.value(QStringLiteral("DATAHORA")).toDateTime();
    const QVariant nasc = primeira.value(QStringLiteral("NASC"));
    campos.poe(QStringLiteral("NASC"), ValorFicha(nasc));
    campos.poe(QStringLiteral("IDADE"), QString::number(IdadeAnos(momento.date(), nasc.isNull() ? QDate() : nasc.toDate())));
    // The bed of the first note, at its moment.
    const LeitoMomento leito = Dados && Dados->conexoes().Fatura
                                   ? LeitoNoMomento(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, codigocps, momento)
                                   : LeitoMomento{};
    // The observation-bed text covers both cases: no bed found for that moment, and no billing
    // connection to look it up with.
    campos.poe(QStringLiteral("LEITO"), leito.encontrado ? leito.nomeAla + QStringLiteral(",") + leito.nomeLeito
                                                         : QStringLiteral("Leito de Observação"));
    w_Rodape->enabled = !SimFicha("NaoExibirRodapeEvol");
    // The caption and its value are switched together, so neither is left alone in the footer.
    legendaDigitador->enabled = digitador->enabled = !SimFicha("OmitirEvolucao");
    digitador->caption = UsuarioFicha(Dados ? QVariant(Dados->UsuarioLogado()) : QVariant());
    // The cursor shares this index with the handlers and moves it from note to note. It goes back
    // to zero here because a previous print may have left it at the end.
    atual_ = 0;
    setRows(std::make_unique<CursorDeLinhas<QVariantMap>>(notas_, atual_));
    return true;
}

bool TFicha_EvolucaoR2_NS::Prepara()
{
    return RenderizaSe(Carrega());
}

// Runs for each note on the same band objects, so each field must be set or cleared here, or the
// previous note's content would stay.
void TFicha_EvolucaoR2_NS::PreencheNota(const QVariantMap& n)
{
    namespace x = WS_UNIDADE;
    using report::px;
    numero->caption = x::valorNota(n, "EVOLUCAO") + QStringLiteral(" - ") +
                      DataEvolucao(n.value(QStringLiteral("DATAHORA")).toDateTime());
    const QString sinais = SinaisVitaisEvolucao(n);
    vitais->caption = sinais;
    vitais->enabled = !sinais.isEmpty();
    // Without vital signs the text moves up from 34 to 17 to close the gap. Both cases set the
    // position, since the previous note may have moved it.
    texto->geometry.moveTop(px(sinais.isEmpty() ? 17 : 34));
    const QVariant conteudo = n.value(QStringLiteral("CONTEUDO"));
    // A null content still has to be written as empty text, or the previous note's text would be
    // printed again.
    if (conteudo.isNull())
        texto->setPlainText(QString());
    else
        texto->setContent(conteudo.typeId() == QMetaType::QByteArray ? conteudo.toByteArray() : conteudo.toString().toUtf8());

    // The author: the user who wrote the note and the professional linked to that user.
    w_Nome->caption.clear();
    // The lookups below fill these fields only when they find a row; without the clearing, a note
    // lacking an author would carry the previous author's name and initials.
    w_Conselho->caption.clear();
    w_Numero->caption.clear();
    rubrica->clear();
    const QVariant usuario = n.value(QStringLiteral("USER1"));
    // A note without a user skips the query, and the empty map then skips the whole author block.
    const QVariantMap u = usuario.isNull() ? QVariantMap()
                                           : LinhaFicha(QStringLiteral("SELECT A_NOME, MATRICULA, MEDICO FROM USUARIOS "
                                                                       "WHERE CODIGO = :CODIGO"),
                                                        {{QStringLiteral("CODIGO"), usuario}});
    if (!u.isEmpty()) {
        // The inner join needs the council type to exist in TISS12; without it the name, council
        // and number stay blank, although the initials are still looked up below.
        const QVariantMap m = LinhaFicha(QStringLiteral("SELECT M.A_NOME, M.A_CREMEB, M.TIPOCONSELHO, M.A_CPF, T.DESCRICAO "
                                                        "FROM MEDICOS M INNER JOIN TISS12 T ON (T.CODIGO = M.TIPOCONSELHO) "
                                                        "WHERE M.A_MEDICOS = :A_MEDICOS"),
                                         {{QStringLiteral("A_MEDICOS"), u.value(QStringLiteral("MEDICO"))}});
        if (!m.isEmpty()) {
            w_Nome->caption = m.value(QStringLiteral("A_NOME")).toString();
            w_Conselho->caption = m.value(QStringLiteral("DESCRICAO")).toString();
            w_Numero->caption = QStringLiteral("nº ") + m.value(QStringLiteral("A_CREMEB")).toString();
            const QString cpf = m.value(QStringLiteral("A_CPF")).toString().trimmed();
            // A counting pass must not sign, or a page would be signed once more than it is
            // printed. The call belongs here because pageNumber() is the page this note is being
            // placed on.
            if (!counting() && Dados && Dados->ProntuarioDigitalNS && !cpf.isEmpty())
                Dados->AssinaProntuario(codigocps, cpf, pageNumber(), QStringLiteral("Ficha_EvolucaoR2_NS"));
        }
        // Outside the test above on purpose of the lookup itself: initials filed under the user's
        // code are found even when no professional is linked.
        rubrica->image = x::rubricaNota(usuario, u.value(QStringLiteral("MEDICO")));
    }
    // Without initials the line stays for the handwritten signature.
    linhaAssinatura->enabled = rubrica->image.isNull();
}

namespace {
namespace WS_UNIDADE {

// Holds the one form shared by successive prints; it stays null until the first request.
std::unique_ptr<TFicha_EvolucaoR2_NS>& evolucao()
{
    static std::unique_ptr<TFicha_EvolucaoR2_NS> f;
    return f;
}

}  // namespace WS_UNIDADE
}  // namespace

// Both selection fields are written on each call because the kept form still has those of the last
// one. When Carrega finds no notes, nothing is shown or printed.
void ImprimeEvolucaoMultiprofissional(int codigocps, const QString& tipo, bool direto)
{
    auto& f = WS_UNIDADE::evolucao();
    if (!f)
        f = std::make_unique<TFicha_EvolucaoR2_NS>();
    f->codigocps = codigocps;
    f->tipo = tipo;
    if (f->Carrega())
        SaidaFichaAtendimento().ficha(*f, direto);
}

// Destroys the kept form along with the notes it holds, then has the per-profession reports
// released too. A later print builds a new form.
void LiberaEvolucaoMultiprofissional()
{
    WS_UNIDADE::evolucao().reset();
    LiberaEvolucoesDoPacote();
}
