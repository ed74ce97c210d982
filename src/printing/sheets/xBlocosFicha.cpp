/*
 * Builds the shared blocks of the attendance sheets and fills them from the attendance's data. The
 * Cria functions lay out a heading, section, signature or footer in pixels and return a struct of
 * pointers to its parts, and the heading and signature have a Preenche function that rewrites
 * those parts, so creation must come first. Patient data takes another path: ValoresPacienteFicha
 * gathers it under field names, and CamposFicha puts each value in the label registered under the
 * same name. The fill functions clear or overwrite what they manage, so a sheet can be filled
 * again for another attendance.
 */
#include "printing/sheets/xBlocosFicha.h"

#include "data/xNomeTipoAtendimento.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

report::Label* rotuloFicha(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, qreal pontos = 8,
                           int estilo = report::Regular)
{
    report::Label* l = b->addLabel(QRectF(report::px(x), report::px(y), report::px(w), report::px(pontos * 1.7)), texto);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

// Dividing the content width by the size of one pixel brings it back to the pixel scale the
// layouts use, so blocks can be placed from the right edge.
qreal larguraPx(const report::Report& r)
{
    return r.page.contentWidth() / report::px(1);
}

}  // namespace WS_UNIDADE
}  // namespace

CabecalhoFicha CriaCabecalhoFicha(report::Report& r, const QString& titulo, bool saida)
{
    namespace d = WS_UNIDADE;
    using report::px;
    const qreal w = d::larguraPx(r);
    CabecalhoFicha c;
    c.banda = r.addBand(report::BandType::PageHeader, px(118));
    c.banda->name = QStringLiteral("Titulo");
    c.logo = c.banda->add<report::Picture>(QRectF(0, 0, px(105), px(112)));
    c.logo->name = QStringLiteral("LOGO");
    c.logo->stretch = true;
    // The text column starts at 112, after the logo, and is w - 220 wide, so it ends at w - 108, 8
    // pixels short of the circle at w - 100.
    c.razao = d::rotuloFicha(c.banda, 112, 0, w - 220, QString(), 11, report::Bold | report::Italic);
    c.razao->name = QStringLiteral("RazaoSocial");
    const struct {
        const char* nome;
        const char* legenda;
        qreal x, y;
    } linhas[] = {{"ENDERECO", "Endereço:", 112, 18}, {"CIDADE", "Cidade..:", 112, 31}, {"EMAIL", "E-mail..:", 112, 44},
                  {"CNPJ", "CNPJ:", 112, 57},         {"TELEFONE", "Telefone:", 300, 57}};
    // Each row's name is the key of its legend and its value, and also the company field that
    // PreencheCabecalhoFicha reads, so changing a name here changes the data printed. CNPJ is cut
    // to 130 pixels because its value starts at 168 and must end, at 298, before the telephone's
    // legend at 300.
    for (const auto& l : linhas) {
        const QString nome = QString::fromLatin1(l.nome);
        c.legendas.insert(nome, d::rotuloFicha(c.banda, l.x, l.y, 55, QString::fromUtf8(l.legenda)));
        c.linhas.insert(nome, d::rotuloFicha(c.banda, l.x + 56, l.y, nome == QLatin1String("CNPJ") ? 130 : 330, QString()));
        c.linhas[nome]->name = nome;
    }
    auto* regua = c.banda->add<report::Shape>(QRectF(px(112), px(72), px(w - 220), px(2)), report::ShapeType::HorizontalLine);
    (void)regua;
    c.titulo = d::rotuloFicha(c.banda, 112, 78, w - 220, titulo, 12, report::Bold | report::Italic);
    c.titulo->name = QStringLiteral("TituloFicha");
    c.circulo = c.banda->add<report::Shape>(QRectF(px(w - 100), 0, px(96), px(40)), report::ShapeType::Circle);
    c.numero = d::rotuloFicha(c.banda, w - 100, 12, 96, QString(), 11, report::Bold);
    c.numero->alignment = Qt::AlignHCenter;
    c.numero->name = QStringLiteral("CODIGOCPS");
    d::rotuloFicha(c.banda, w - 160, 46, 40, QStringLiteral("Data:"));
    c.data = d::rotuloFicha(c.banda, w - 118, 46, 118, QString());
    c.data->name = QStringLiteral("A_DATAFAT");
    d::rotuloFicha(c.banda, w - 160, 60, 40, QStringLiteral("Hora:"));
    c.hora = d::rotuloFicha(c.banda, w - 118, 60, 118, QString());
    c.hora->name = QStringLiteral("A_HORA");
    // The two exit labels are made together because PreencheCabecalhoFicha tests only `saida`
    // before it writes to both.
    if (saida) {
        d::rotuloFicha(c.banda, w - 190, 78, 72, QStringLiteral("Data de Saida:"));
        c.saida = d::rotuloFicha(c.banda, w - 118, 78, 118, QString());
        c.saida->name = QStringLiteral("DATASAIDA");
        d::rotuloFicha(c.banda, w - 190, 92, 72, QStringLiteral("Hora de Saida:"));
        c.horaSaida = d::rotuloFicha(c.banda, w - 118, 92, 118, QString());
        c.horaSaida->name = QStringLiteral("HORASAIDA");
    }
    return c;
}

void PreencheCabecalhoFicha(CabecalhoFicha& c, const DadosFicha& d, bool recolhe)
{
    // Cleared first so that a company with no logo doesn't print the one loaded by an earlier
    // fill.
    c.logo->clear();
    const QVariant logo = d.empresa.value(QStringLiteral("LOGO"));
    if (!logo.isNull())
        c.logo->loadFromData(logo.toByteArray());
    c.razao->caption = d.emp("RAZAOSOCIAL");
    for (auto it = c.linhas.begin(); it != c.linhas.end(); ++it) {
        const QString v = d.emp(it.key().toLatin1().constData());
        it.value()->caption = v;
        // With `recolhe`, an e-mail, CNPJ or telephone that is blank or only spaces is hidden with
        // its legend, while address and city stay even when empty. The flag is set on every fill,
        // so a line hidden for one company comes back for the next.
        const bool mostra = !recolhe || it.key() == QLatin1String("ENDERECO") || it.key() == QLatin1String("CIDADE") ||
                            !v.trimmed().isEmpty();
        it.value()->enabled = mostra;
        c.legendas[it.key()]->enabled = mostra;
    }
    c.numero->caption = d.cps("CODIGOCPS");
    c.data->caption = d.cps("A_DATAFAT");
    c.hora->caption = d.horaCps("A_HORA");
    if (c.saida) {
        c.saida->caption = d.cps("DATASAIDA");
        c.horaSaida->caption = d.horaCps("HORASAIDA");
    }
}

// The value starts at x + wLegenda even when the legend is empty, so a caller who wants no gap
// must pass a zero legend width. Only a legend with text is registered in `legendas`, so a name
// found in `valores` may have none there.
report::Label* CamposFicha::campo(report::Band* b, qreal x, qreal y, qreal wLegenda, qreal w, const QString& legenda,
                                  const QString& nome, bool negrito)
{
    namespace d = WS_UNIDADE;
    if (!legenda.isEmpty())
        legendas.insert(nome, d::rotuloFicha(b, x, y, wLegenda, legenda));
    report::Label* v = d::rotuloFicha(b, x + wLegenda, y, w, QString(), 8, negrito ? report::Bold : report::Regular);
    v->name = nome;
    valores.insert(nome, v);
    return v;
}

// Legends are read as UTF-8 and may carry accents, while names are read as Latin-1 and serve as
// keys. `negrito` names the one field whose value is bold; null leaves them all regular.
void CamposFicha::campos(report::Band* b, std::span<const Linha> linhas, const char* negrito)
{
    for (const Linha& l : linhas)
        campo(b, l.x, l.y, l.wl, l.wv, QString::fromUtf8(l.legenda), QString::fromLatin1(l.nome),
              negrito && QLatin1String(l.nome) == QLatin1String(negrito));
}

void CamposFicha::campos(report::Band* b, std::initializer_list<Linha> linhas, const char* negrito)
{
    // The explicit span selects the other overload; passing `linhas` as it is would call this one
    // again without end.
    campos(b, std::span<const Linha>(linhas.begin(), linhas.size()), negrito);
}

report::Label* CamposFicha::caixa(report::Band* b, qreal x, qreal y, qreal w, const QString& legenda, const QString& nome,
                                  qreal h, qreal pontosLegenda, qreal pontosValor)
{
    namespace d = WS_UNIDADE;
    // With no height given, the box fits both lines plus 4 pixels: a 6-point legend and a 10-point
    // value give 10.2 + 17 + 4 = 31.2. The value starts 12.2 below the top and ends at 29.2, which
    // leaves 2 pixels under it. A fixed `h` doesn't move the value, so it must be tall enough for
    // both.
    const qreal altura = h > 0 ? h : pontosLegenda * 1.7 + pontosValor * 1.7 + 4;
    auto* moldura = b->add<report::Shape>(QRectF(report::px(x), report::px(y), report::px(w), report::px(altura)));
    (void)moldura;
    if (!legenda.isEmpty())
        legendas.insert(nome, d::rotuloFicha(b, x + 2, y + 1, w - 4, legenda, pontosLegenda));
    report::Label* v = d::rotuloFicha(b, x + 2, y + 2 + pontosLegenda * 1.7, w - 4, QString(), pontosValor, report::Bold);
    v->name = nome;
    valores.insert(nome, v);
    return v;
}

void CamposFicha::poe(const QString& nome, const QString& valor)
{
    // A name with no label is ignored, which lets the full set of patient values be offered to a
    // sheet that shows only some of them.
    if (report::Label* l = valores.value(nome))
        l->caption = valor;
}

QString CamposFicha::valor(const QString& nome) const
{
    report::Label* l = valores.value(nome);
    return l ? l->caption : QString();
}

void CamposFicha::limpa()
{
    for (report::Label* l : std::as_const(valores))
        l->caption.clear();
}

void CamposFicha::preenchePaciente(const DadosFicha& d, bool guardaIdade)
{
    // Blanks every registered value, not just the patient's, so fields filled by other code must
    // be set after this call or they are lost.
    limpa();
    const QMap<QString, QString> v = ValoresPacienteFicha(d, guardaIdade);
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        poe(it.key(), it.value());
}

// The section must have been created with `comTexto`, since only then is the text control made.
// Empty content is set as plain text to replace whatever an earlier fill left.
void PoeTextoSecaoFicha(SecaoFicha& s, const QByteArray& conteudo)
{
    if (conteudo.isEmpty())
        s.texto->setPlainText(QString());
    else
        s.texto->setContent(conteudo);
}

void CaixaFicha(report::Band* b, qreal x, qreal y, qreal w, qreal h, const QString& titulo)
{
    using report::px;
    // The frame starts 6 pixels below y, so its top edge runs behind the title, whose white
    // background breaks the line there. The frame still ends at y + h, so `h` covers title and box
    // together.
    auto* caixa = b->add<report::Shape>(QRectF(px(x), px(y + 6), px(w), px(h - 6)), report::ShapeType::RoundedRectangle);
    (void)caixa;
    report::Label* t = WS_UNIDADE::rotuloFicha(b, x + 10, y, 80, titulo, 8, report::Bold);
    t->background = Qt::white;
}

// The keys must match the label names given to CamposFicha, as a value whose key has no label is
// dropped by `poe`. Some differ from the field they read: NOME comes from the attendance's A_NOME,
// and CONVENIO from the insurer's.
QMap<QString, QString> ValoresPacienteFicha(const DadosFicha& d, bool guardaIdade)
{
    QMap<QString, QString> v;
    v.insert(QStringLiteral("NOME"), d.cps("A_NOME"));
    v.insert(QStringLiteral("CODIGOPAC"), d.cps("CODIGOPAC"));
    for (const char* c : {"SEGURADO", "NASC", "SEXO", "MAE", "TELEFONE", "CELULAR", "CEP", "NATURALIDADE", "IDENTIDADE",
                          "TRABALHO"})
        v.insert(QString::fromLatin1(c), d.pac(c));
    v.insert(QStringLiteral("IDADE"), IdadeAnosFicha(d, guardaIdade));
    v.insert(QStringLiteral("ENDERECO"), EnderecoFicha(d));
    v.insert(QStringLiteral("MATCNS"), MatriculaFicha(d));
    v.insert(QStringLiteral("MATRICULA"), d.cps("MATRICULA"));
    v.insert(QStringLiteral("GUIA"), d.cps("A_GUIA"));
    v.insert(QStringLiteral("AUTORIZA"), d.cps("AUTORIZA"));
    v.insert(QStringLiteral("VALIDADE"), d.cps("A_VALIDADE"));
    v.insert(QStringLiteral("ULTPAGTO"), d.cps("A_ULTPAGTO"));
    v.insert(QStringLiteral("CONVENIO"), d.conv("A_NOME"));
    v.insert(QStringLiteral("CODCRED"), d.conv("CODCRED"));
    // The kind by its name; a kind without one, by its number.
    const QString nomeTipo = NomeTipoAtendimento(d.cps("CODIGOPLA").toInt());
    // The fallback prints the code's own text rather than the converted number: toInt turns a
    // blank code into 0, but if 0 has no name the label stays blank instead of showing "0".
    v.insert(QStringLiteral("TIPOATEND"), nomeTipo.isEmpty() ? d.cps("CODIGOPLA") : nomeTipo);
    return v;
}

SecaoFicha CriaSecaoFicha(report::Band* pai, const QString& legenda, qreal larguraPx, bool comTexto)
{
    using report::px;
    SecaoFicha s;
    s.banda = pai->addChild(px(comTexto ? 40 : 20));
    s.banda->name = legenda;
    const qreal wl = 260;
    // The legend's 260 pixels are centred and a rule fills each side with a 4-pixel gap. At a
    // width of 740, xl is 240, the left rule runs from 0 to 236 and the right one from 504 to 740.
    // The width must exceed 268 for the rules to have any length.
    const qreal xl = (larguraPx - wl) / 2;
    s.esquerda = s.banda->add<report::Shape>(QRectF(0, px(2), px(xl - 4), px(12)), report::ShapeType::HorizontalLine);
    s.direita = s.banda->add<report::Shape>(QRectF(px(xl + wl + 4), px(2), px(larguraPx - xl - wl - 4), px(12)),
                                             report::ShapeType::HorizontalLine);
    s.legenda = WS_UNIDADE::rotuloFicha(s.banda, xl, 0, wl, legenda, 9, report::Bold);
    s.legenda->alignment = Qt::AlignHCenter;
    if (comTexto) {
        s.texto = s.banda->add<report::RichText>(QRectF(0, px(18), px(larguraPx), px(18)));
        s.texto->autoStretch = true;
        s.texto->font = report::font(QStringLiteral("Arial"), 9);
    }
    return s;
}

AssinaturaFicha CriaAssinaturaFicha(report::Report& r, bool comDiretor)
{
    namespace d = WS_UNIDADE;
    using report::px;
    const qreal w = d::larguraPx(r);
    AssinaturaFicha a;
    a.banda = r.addBand(report::BandType::Summary, px(110));
    a.banda->alignToBottom = true;
    a.banda->name = QStringLiteral("Assinaturas");
    // Alone, the 291-pixel block is centred, at 224.5 on a width of 740. With the director it
    // moves to 20 and ends at 311, and the director's starts at w - 300, so the two stay apart
    // only on a page wider than 611 pixels.
    const qreal x = comDiretor ? 20 : (w - 291) / 2;
    a.Assinatura = a.banda->add<report::Picture>(QRectF(px(x), 0, px(291), px(72)));
    a.Assinatura->name = QStringLiteral("Assinatura");
    a.Assinatura->stretch = true;
    a.Assinatura->keepRatio = true;
    // Off until PreencheAssinaturaFicha finds an image to show.
    a.Assinatura->enabled = false;
    a.linha = a.banda->add<report::Shape>(QRectF(px(x), px(72), px(291), px(4)), report::ShapeType::HorizontalLine);
    // This caption and the council's below are placeholders that PreencheAssinaturaFicha clears
    // even when no professional is found; without that call they would print as they stand.
    a.w_Medico = d::rotuloFicha(a.banda, x, 78, 291, QStringLiteral("Nome do Redoda"), 9, report::Bold);
    a.w_Medico->name = QStringLiteral("w_Medico");
    a.w_Medico->alignment = Qt::AlignHCenter;
    a.w_Cremeb = d::rotuloFicha(a.banda, x, 93, 291, QStringLiteral("Cremeb/UF"));
    a.w_Cremeb->name = QStringLiteral("w_Cremeb");
    a.w_Cremeb->alignment = Qt::AlignHCenter;
    if (comDiretor) {
        a.linhaDiretor = a.banda->add<report::Shape>(QRectF(px(w - 300), px(72), px(283), px(4)),
                                                     report::ShapeType::HorizontalLine);
        a.diretor = d::rotuloFicha(a.banda, w - 300, 78, 283, QStringLiteral("Diretor Médico"), 9);
        a.diretor->name = QStringLiteral("Diretor");
        a.diretor->alignment = Qt::AlignHCenter;
    }
    return a;
}

void PreencheAssinaturaFicha(AssinaturaFicha& a, const ProfissionalFicha& p, const QString& conselho)
{
    // Everything is reset before the early return, so a professional who isn't found leaves blanks
    // above the line and never the name or signature of the previous one.
    a.w_Medico->caption.clear();
    a.w_Cremeb->caption.clear();
    a.Assinatura->clear();
    a.Assinatura->enabled = false;
    if (!p.encontrado)
        return;
    a.w_Medico->caption = p.nome;
    a.w_Cremeb->caption = conselho;
    if (!p.assinatura.isNull()) {
        a.Assinatura->image = p.assinatura;
        a.Assinatura->enabled = true;
    }
}

// With `tipo` the professional's own council type leads, otherwise always "CRM". For type "COREN",
// separator " ", number 123 and state BA the result is "COREN 123 / BA", or "CRM 123 / BA" without
// `tipo`. The slash is printed even when the state is empty.
QString ConselhoFicha(const ProfissionalFicha& p, bool tipo, const QString& separador)
{
    return (tipo ? p.tipoconselho : QStringLiteral("CRM")) + separador + p.conselho + QStringLiteral(" / ") + p.uf;
}

RodapeFicha CriaRodapeFicha(report::Report& r, const QString& identificador, bool comLegenda)
{
    namespace d = WS_UNIDADE;
    using report::px;
    const qreal w = d::larguraPx(r);
    RodapeFicha f;
    f.banda = r.addBand(report::BandType::PageFooter, px(34));
    f.banda->name = QStringLiteral("Rodape");
    f.banda->add<report::Shape>(QRectF(0, 0, px(w), px(3)), report::ShapeType::TopAndBottom);
    d::rotuloFicha(f.banda, 0, 5, 48, QStringLiteral("Horário: "));
    f.banda->add<report::SystemData>(QRectF(px(48), px(5), px(50), px(13)), report::SystemKind::Time);
    d::rotuloFicha(f.banda, 105, 5, 30, QStringLiteral("Data: "));
    f.banda->add<report::SystemData>(QRectF(px(135), px(5), px(70), px(13)), report::SystemKind::Date);
    if (comLegenda)
        f.legendaAtendente = d::rotuloFicha(f.banda, 215, 5, 55, QStringLiteral("Atendente:"));
    // Both layouts end at 520: the name takes 270 to 520 after its legend, or 215 to 520 centred
    // without one. The page number's legend begins at w - 90, so a page narrower than 610 pixels
    // would make them overlap.
    f.atendente = d::rotuloFicha(f.banda, comLegenda ? 270 : 215, 5, comLegenda ? 250 : 305, QString(), 8, report::Bold);
    f.atendente->name = QStringLiteral("Atendente");
    if (!comLegenda)
        f.atendente->alignment = Qt::AlignHCenter;
    report::Label* pagina = d::rotuloFicha(f.banda, w - 90, 5, 45, QStringLiteral("Página:"), 8, report::Bold);
    (void)pagina;
    auto* numero = f.banda->add<report::SystemData>(QRectF(px(w - 45), px(5), px(45), px(13)), report::SystemKind::PageNumber);
    numero->alignment = Qt::AlignRight;
    numero->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    d::rotuloFicha(f.banda, 0, 20, 300, QStringLiteral("Workstation Clínica - prontuário eletrônico"), 7);
    f.identificador = d::rotuloFicha(f.banda, w - 200, 20, 200, identificador, 8);
    f.identificador->alignment = Qt::AlignRight;
    f.identificador->name = QStringLiteral("Identificador");
    return f;
}

// Gives the 13 digits of an EAN-13 code: the attendance number padded to twelve, then the check
// digit. A negative number counts as 0, and an int has at most ten digits, so the padding never
// cuts one off.
QString CodigoBarrasAtendimento(int codigocps)
{
    const QString doze = QString::number(qMax(0, codigocps)).rightJustified(12, QLatin1Char('0')).right(12);
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += doze.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten; without it a
    // two-digit check would make the code 14 digits long.
    return doze + QString::number((10 - soma % 10) % 10);
}
