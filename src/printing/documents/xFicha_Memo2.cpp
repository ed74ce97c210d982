/*
 * Prints a MEMORANDO template as a report under the attendance's heading. ImprimeMemorando reads
 * the template's LAYOUT, and ImprimeMemorandoNoLeiaute picks one of two report objects, hands it
 * the title, the template's INDICE and the attendance code, loads it and sends it to the output.
 * The constructor lays out the bands once, and Preenche sets captions and switches bands for the
 * template being printed. The two objects are kept between prints, so Preenche has to set in both
 * directions whatever an earlier template may have changed.
 */
#include "printing/documents/xFicha_Memo2.h"

#include <memory>
#include <tuple>

#include "core/xRotinasDatas.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "printing/sheets/xGradeFicha.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "printing/sheets/xValoresFichaPosto.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

QVariantMap memorando(int indice)
{
    return LinhaFicha(QStringLiteral("SELECT TEXTO, TIPO, ASSINATURA, LAYOUT, OBSPAC FROM MEMORANDO WHERE INDICE = :INDICE"),
                      {{QStringLiteral("INDICE"), indice}});
}

// A column absent from the map reads as an empty string, so a comparison with "N", "S" or a kind's
// name then fails and the defaults apply.
QString textoMemo(const QVariantMap& m, const char* c)
{
    return m.value(QString::fromLatin1(c)).toString().trimmed();
}

QByteArray conteudoMemo(const QVariantMap& m)
{
    // Bytes pass through untouched, so rich text keeps the encoding it was stored with; a value
    // that arrives as a string becomes UTF-8.
    const QVariant v = m.value(QStringLiteral("TEXTO"));
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

// Switches a value and its legend together, so neither prints alone. A name missing from either
// map is skipped, which allows for fields whose legend is a separate label.
void mostra(CamposFicha& c, const char* nome, bool sim)
{
    if (report::Label* v = c.valores.value(QString::fromLatin1(nome)))
        v->enabled = sim;
    if (report::Label* l = c.legendas.value(QString::fromLatin1(nome)))
        l->enabled = sim;
}

}  // namespace WS_UNIDADE
}  // namespace

// Runs once for each layout and leaves every caption that depends on the patient or the template
// to Preenche.
TFicha_Memo2::TFicha_Memo2(bool memo3_) : memo3(memo3_)
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    if (memo3)
        page.orientation = report::Orientation::Landscape;
    previewMinimizeButton = false;
    // The width as a count of px units, because the Ficha helpers take plain numbers while bands
    // and shapes take px() values. It is read after paper and orientation are set, so that the
    // columns fit the turned page too.
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, QString(), false);
    titulo = cabecalho.titulo;
    report::Band* cab = cabecalho.banda;
    CaixaFicha(cab, 0, 120, w, 92, QStringLiteral(" Paciente "));
    // Left edge of the right-hand column, 10 units past the middle: a width of 700 gives 360.
    const qreal m = w / 2 + 10;
    // Each row gives left, top, legend width, value width, legend and field name. SEGURADO has no
    // legend here because legendaSegurado is a label of its own whose caption changes: it starts
    // at 6 and is 50 wide, so the value starts at 56. MATCNS below follows the same pattern with 6
    // + 55 = 61.
    const CamposFicha::Linha linhas[] = {
        {6, 134, 35, 300, "Nome:", "NOME"},          {m + 100, 134, 55, 80, "Prontuário:", "CODIGOPAC"},
        {6, 148, 30, 70, "Nasc:", "NASC"},           {120, 148, 35, 200, "Idade:", "IDADE"},
        {m, 148, 30, 80, "Sexo:", "SEXO"},           {56, 162, 0, 280, "", "SEGURADO"},
        {m, 162, 50, 100, "Telefone:", "TELEFONE"},  {6, 176, 52, 640, "Endereço:", "ENDERECO"},
        {6, 190, 42, 150, "Natural:", "NATURALIDADE"}, {m, 190, 55, 200, "Convênio:", "CONVENIO"},
    };
    campos.campos(cab, linhas, "NOME");
    legendaSegurado = TextoFicha(cab, 6, 162, 50, QStringLiteral("Segurado:"));
    // Marks where the plan's controls begin. What is added to the heading band from here to the
    // loop below lands in planoCab_ and disappears on the short kinds, so a new plan field belongs
    // between the two and any other field outside them.
    const size_t inicioPlano = cab->controls().size();
    CaixaFicha(cab, 0, 214, w, 96, QStringLiteral(" Convênio "));
    legendaMatricula = TextoFicha(cab, 6, 228, 55, QStringLiteral("Matricula:"));
    const CamposFicha::Linha plano[] = {
        {61, 228, 0, 150, "", "MATCNS"},                {m, 228, 65, 150, "Autorização:", "AUTORIZA"},
        {6, 242, 35, 150, "Guia:", "GUIA"},             {m, 242, 110, 100, "Validade da Carteira:", "VALIDADE"},
        {6, 256, 65, 100, "Últ. Pagto:", "ULTPAGTO"},   {m, 256, 55, 200, "Empresa:", "TRABALHO"},
        {6, 270, 110, 100, "Cod. Credenciamento:", "CODCRED"}, {m, 270, 90, 100, "Tipo Atendimento:", "TIPOATEND"},
    };
    campos.campos(cab, plano);
    for (size_t i = inicioPlano; i < cab->controls().size(); ++i)
        planoCab_ << cab->controls().at(i).get();
    // Kept because Preenche shortens the band for some kinds and needs the full height back for
    // the next template. The plan's box ends at 214 + 96 = 310, just inside it.
    alturaCabecalho_ = cab->height = px(314);

    // The patient's notes, on the first page only.
    notas = addBand(report::BandType::Title, px(20));
    notas->name = QStringLiteral("Notas");
    observacao = notas->add<report::RichText>(QRectF(0, 0, px(w), px(18)));
    observacao->autoStretch = true;
    observacao->font = report::font(QStringLiteral("Arial"), 8);

    // The inpatient form's title and its text, once.
    internamento = addBand(report::BandType::Title, px(60));
    internamento->name = QStringLiteral("Internamento");
    internamento->enabled = false;
    // From here on titulo is the inpatient form's own title; the heading's label is reached
    // through cabecalho.titulo, so Preenche fills both.
    titulo = TextoFicha(internamento, 0, 0, w, QString(), 12, report::Bold | report::Italic);
    titulo->alignment = Qt::AlignHCenter;
    TextoFicha(internamento, 0, 20, 40, QStringLiteral("Idade:"));
    w_IdadeInterno = TextoFicha(internamento, 40, 20, 200, QString());
    TextoFicha(internamento, 250, 20, 40, QStringLiteral("Ala:"));
    w_Ala = TextoFicha(internamento, 290, 20, 150, QString());
    w_Ala->name = QStringLiteral("w_Ala");
    TextoFicha(internamento, 450, 20, 40, QStringLiteral("Leito:"));
    w_Leito = TextoFicha(internamento, 490, 20, 150, QString());
    w_Leito->name = QStringLiteral("w_Leito");
    TextoFicha(internamento, 0, 36, 70, QStringLiteral("Profissional:"));
    w_MedicoInterno = TextoFicha(internamento, 70, 36, 300, QString());
    w_CremebInterno = TextoFicha(internamento, 380, 36, 200, QString());
    // The text has a child band of its own so that it can be switched off while the title and the
    // bed lines above it still print.
    textoInternamento = internamento->addChild(px(20));
    textoInternamento->name = QStringLiteral("TextoInternamento");
    textoInterno = textoInternamento->add<report::RichText>(QRectF(0, 0, px(w), px(18)));
    textoInterno->autoStretch = true;

    corpo = addBand(report::BandType::Detail, px(20));
    corpo->name = QStringLiteral("Texto");
    texto = corpo->add<report::RichText>(QRectF(0, 0, px(w), px(18)));
    texto->autoStretch = true;

    assinaturas = addBand(report::BandType::Summary, px(88));
    assinaturas->name = QStringLiteral("Assinatura");
    linhaMedico = assinaturas->add<report::Shape>(QRectF(px(20), px(40), px(290), px(2)), report::ShapeType::HorizontalLine);
    std::tie(w_Medico, w_Cremeb) = NomeEConselhoFicha(assinaturas, 20, 44, 290);
    linhaPaciente = assinaturas->add<report::Shape>(QRectF(px(w - 310), px(40), px(290), px(2)),
                                                    report::ShapeType::HorizontalLine);
    w_paciente = TextoFicha(assinaturas, w - 310, 44, 290, QString(), 9);
    w_paciente->name = QStringLiteral("w_paciente");
    w_paciente->alignment = Qt::AlignHCenter;
    rodape = CriaRodapeFicha(*this, memo3 ? QStringLiteral("Mod. Personalizado H") : QStringLiteral("Mod. Personalizado"));
}

// The order of the blocks matters: the defaults by kind come first, the blank form and the
// inpatient form override them, and the template's ASSINATURA has the last word on the signature
// band.
void TFicha_Memo2::Preenche(const DadosFicha& d)
{
    namespace x = WS_UNIDADE;
    using report::px;
    // The heading of the company that bills the plan.
    DadosFicha cab = d;
    // Only the copy is changed, so the heading may name another company while everything below
    // still reads the one in d. An empty or zero EMPRESA keeps the original.
    if (d.conv("EMPRESA").toInt() > 0)
        cab.empresa = EmpresaFicha(d.conv("EMPRESA").toInt());
    PreencheCabecalhoFicha(cabecalho, cab, true);
    cabecalho.titulo->caption = w_Titulo;
    titulo->caption = w_Titulo;
    campos.preenchePaciente(d);
    // Except for the twin's IDADE, which IdadeFichaPosto works out from d, ages are counted up to
    // this date of the attendance and not to today, so a later reprint shows the same age.
    const QDate referencia = d.dataCps("A_DATAFAT");
    const QVariant nasc = d.paciente.value(QStringLiteral("NASC"));
    const QDate nascimento = nasc.isNull() ? QDate() : nasc.toDate();
    campos.poe(QStringLiteral("IDADE"), memo3 ? IdadeFichaPosto(d) : IdadeExtenso(referencia, nascimento));
    campos.poe(QStringLiteral("ENDERECO"), memo3 ? EnderecoFicha(d) : EnderecoFicha(d, true));
    campos.poe(QStringLiteral("TRABALHO"), d.pac("TRABALHO"));

    const QVariantMap m = x::memorando(TipoMemo);
    tipo = x::textoMemo(m, "TIPO");
    // Only an explicit "N" suppresses the notes; a blank OBSPAC leaves them on. The twin ignores
    // the column.
    const bool semNotas = !memo3 && x::textoMemo(m, "OBSPAC") == QLatin1String("N");
    // The kinds are matched by their exact text after trimming. A kind that matches none of these
    // names prints the full layout with heading, body, signature and footer.
    const bool resumo = tipo == QLatin1String("Ficha Atend Resumo") || tipo == QLatin1String("Ficha Resumo Assin");
    // The accented letter needs a UTF-16 literal here; QLatin1String would read the UTF-8 bytes of
    // the source as two characters and never match.
    const bool formulario = tipo == QStringLiteral("Formulário");
    const bool interno = tipo == QLatin1String("Form. Internamento");
    const bool fichaAtendimento = tipo == QLatin1String("Ficha de Atendimento");
    const bool empresaMilitar = d.emp("TIPOEMPRESA").trimmed() == QLatin1String("4");

    // The plan's box, off on the short kinds; its lines by the company's kind here, by
    // the plan's kind on the twin.
    const QString kind = d.conv("FROMCONVENIO").trimmed();
    // On the twin both kinds change the registration's legend and hide plan fields, but only "10"
    // replaces the insured person by the mother.
    const bool publico = kind == QLatin1String("10") || kind == QLatin1String("8");
    // Turns the whole plan box on or off first; the loops below then refine single fields.
    for (report::Control* c : std::as_const(planoCab_))
        c->enabled = !resumo;
    legendaSegurado->caption = memo3 && kind == QLatin1String("10") ? QStringLiteral("Mãe:") : QStringLiteral("Segurado:");
    campos.poe(QStringLiteral("SEGURADO"), memo3 && kind == QLatin1String("10") ? d.pac("MAE") : d.pac("SEGURADO"));
    legendaMatricula->caption = memo3 && publico ? QStringLiteral("CNS:") : QStringLiteral("Matricula:");
    // Skipped on the short kinds because mostra also turns fields on, which would bring single
    // plan lines back after the box was switched off.
    if (!resumo) {
        if (memo3)
            for (const char* c : {"VALIDADE", "GUIA", "ULTPAGTO", "CODCRED", "TIPOATEND"})
                x::mostra(campos, c, !publico);
        else
            for (const char* c : {"ULTPAGTO", "AUTORIZA", "TRABALHO", "VALIDADE"})
                x::mostra(campos, c, !empresaMilitar);
    }
    // The address lines give way to this setting on the twin only; further down the same setting
    // removes the professional's block on both layouts.
    const bool semEndereco = fichaAtendimento && SimFicha("fatendEndTel");
    if (memo3)
        for (const char* c : {"ENDERECO", "TELEFONE", "NATURALIDADE"})
            x::mostra(campos, c, !semEndereco);

    // Heights and bands by kind; the signature's own switch last.
    cabecalho.banda->enabled = true;
    // 212 is where the patient's box ends (120 + 92), so the band stops just before the plan's box
    // at 214.
    cabecalho.banda->height = resumo ? px(212) : alturaCabecalho_;
    assinaturas->enabled = !resumo;
    assinaturas->height = resumo ? 0 : px(88);
    // This kind counts as a short one, so the lines above have just removed its signature; it is
    // put back here at full height, and the footer goes instead.
    if (tipo == QLatin1String("Ficha Resumo Assin")) {
        assinaturas->enabled = true;
        assinaturas->height = px(88);
    }
    rodape.banda->enabled = tipo != QLatin1String("Ficha Resumo Assin");
    rodape.banda->height = px(34);
    const QByteArray conteudo = x::conteudoMemo(m);
    observacao->setPlainText(d.pac("OBSERVACAO"));
    notas->enabled = !semNotas && !d.pac("OBSERVACAO").trimmed().isEmpty() && !interno;
    // The twin replaces the rule above entirely: its notes need a company of type "4" and do not
    // depend on OBSPAC.
    if (memo3)
        notas->enabled = empresaMilitar && !d.pac("OBSERVACAO").trimmed().isEmpty() && !interno;
    corpo->enabled = true;
    texto->setContent(conteudo);
    internamento->enabled = false;
    // Leaves only the body on the page, unless ASSINATURA "S" brings the signature band back
    // below.
    if (formulario) {
        cabecalho.banda->enabled = false;
        cabecalho.banda->height = 0;
        rodape.banda->enabled = false;
        rodape.banda->height = 0;
        assinaturas->enabled = false;
        notas->enabled = false;
    }
    if (interno) {
        // The text prints once: under the title, or in the body where the notes are off.
        internamento->enabled = true;
        cabecalho.banda->enabled = false;
        cabecalho.banda->height = 0;
        // On the ordinary layout, OBSPAC "N" turns this band off and the body on; any other value
        // does the reverse. On the twin semNotas is always false, so the text stays under the
        // title.
        textoInternamento->enabled = memo3 || !semNotas;
        textoInterno->setContent(conteudo);
        corpo->enabled = !textoInternamento->enabled;
        w_IdadeInterno->caption = IdadeExtenso(referencia, nascimento);
        const ProfissionalFicha p = LeProfissionalFicha(d.atendimento.value(QStringLiteral("MEDRESP")));
        w_MedicoInterno->caption = p.nome;
        w_CremebInterno->caption = p.encontrado ? p.conselho : QString();
        // Ascending order with FIRST 1 picks the earliest INTER4 row of this attendance. It relies
        // on codigocps, which the caller must set before the report is loaded.
        const QString leito = LinhaFicha(QStringLiteral("SELECT FIRST 1 LEITOS.A_NOME AS NOMELEITO FROM INTER4 "
                                                        "INNER JOIN LEITOS ON (INTER4.LEITO = LEITOS.LEITO) "
                                                        "WHERE INTER4.CODIGOINT = :CODIGOINT "
                                                        "ORDER BY INTER4.DATA, INTER4.HORA, INTER4.INTER4NO"),
                                         {{QStringLiteral("CODIGOINT"), codigocps}})
                                  .value(QStringLiteral("NOMELEITO"))
                                  .toString();
        w_Ala->caption = leito;
        w_Leito->caption = leito;
    }
    // "N" removes the signature and "S" forces it, even on a short kind or a blank form; the
    // height is set again because the short kinds reduced it to 0. Any other value keeps what the
    // kind decided.
    const QString assinatura = x::textoMemo(m, "ASSINATURA");
    if (assinatura == QLatin1String("N"))
        assinaturas->enabled = false;
    else if (assinatura == QLatin1String("S")) {
        assinaturas->enabled = true;
        assinaturas->height = px(88);
    }

    // The professional's block, and the patient's line where the installation asks.
    const ProfissionalFicha p = LeProfissionalFicha(d.atendimento.value(QStringLiteral("MEDRESP")));
    w_Medico->caption = p.nome;
    // Without a professional found the line stays empty instead of printing a bare prefix. On the
    // twin, council number 1234 and state BA give "CRM: 1234 / BA".
    w_Cremeb->caption = !p.encontrado ? QString()
                        : memo3       ? QStringLiteral("CRM: ") + p.conselho + QStringLiteral(" / ") + p.uf
                                      : ConselhoFicha(p, true);
    const bool comMedico = !(fichaAtendimento && SimFicha("fatendEndTel"));
    w_Medico->enabled = w_Cremeb->enabled = linhaMedico->enabled = comMedico;
    // The patient's line needs both the attendance kind and the installation's setting; the
    // caption is filled either way, and only its visibility changes.
    const bool comPaciente = fichaAtendimento && SimFicha("FichaPersoAssinaturaPac");
    w_paciente->caption = d.cps("A_NOME");
    w_paciente->enabled = linhaPaciente->enabled = comPaciente;
    rodape.atendente->caption = AtendenteDoAtendimentoFicha(d);
}

namespace {
namespace WS_UNIDADE {

struct FichasMemorando {
    std::unique_ptr<TFicha_Memo2> memo2;
    std::unique_ptr<TFicha_Memo3> memo3;
};

// Owns the reports of both layouts for the whole program. Each pointer stays null until its layout
// is first printed.
FichasMemorando& fichasMemorando()
{
    static FichasMemorando f;
    return f;
}

}  // namespace WS_UNIDADE
}  // namespace

void ImprimeMemorando(const QString& titulo, int indice, bool direto)
{
    namespace x = WS_UNIDADE;
    // Checked before the template is read, so nothing is queried without an open attendance.
    // ImprimeMemorandoNoLeiaute repeats the test because it can be called directly.
    if (!Dados || !Dados->CPS1 || !Dados->CPS1->active() || Dados->CPS1->isEmpty())
        return;
    // The layout of the row chosen, not of whichever row shares its description.
    ImprimeMemorandoNoLeiaute(titulo, indice, x::textoMemo(x::memorando(indice), "LAYOUT") == QLatin1String("H"), direto);
}

void ImprimeMemorandoNoLeiaute(const QString& titulo, int indice, bool h, bool direto)
{
    namespace x = WS_UNIDADE;
    if (!Dados || !Dados->CPS1 || !Dados->CPS1->active() || Dados->CPS1->isEmpty())
        return;
    x::FichasMemorando& f = x::fichasMemorando();
    TFicha_Memo2* ficha = nullptr;
    // Each layout is built on first use and then reused, which is why the fields set below must be
    // assigned on every call.
    if (h) {
        if (!f.memo3)
            f.memo3 = std::make_unique<TFicha_Memo3>();
        ficha = f.memo3.get();
    } else {
        if (!f.memo2)
            f.memo2 = std::make_unique<TFicha_Memo2>();
        ficha = f.memo2.get();
    }
    ficha->internamento->enabled = false;
    ficha->w_Titulo = TiraAtalho(titulo);
    ficha->TipoMemo = indice;
    // The attendance and patient come from the current row of CPS1, so that dataset must already
    // stand on the record to print. Both are set before Carrega runs.
    ficha->codigocps = Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger();
    Dados->FixaPaciente(Dados->CPS1->field(QStringLiteral("CODIGOPAC")).asString());
    // Nothing is printed or previewed when loading reports failure.
    if (ficha->Carrega())
        SaidaFichaAtendimento().ficha(*ficha, direto);
}

void PreencheMenuMemorandos(QMenu& menu, bool comInternamento,
                            const std::function<void(const QString& titulo, int indice)>& escolhido)
{
    // Clearing first lets the same menu be refilled without duplicate entries.
    menu.clear();
    QString sql = QStringLiteral("SELECT INDICE, DESCRICAO, TIPO FROM MEMORANDO WHERE TIPO IN ('Ficha de Atendimento', "
                                 "'Ficha Atend Resumo', 'Ficha Resumo Assin', 'Formulário'");
    // Either branch also closes the IN list opened above, so a kind added there must leave the
    // parenthesis open.
    sql += comInternamento ? QStringLiteral(", 'Form. Internamento')") : QStringLiteral(")");
    for (const QVariantMap& l : LinhasFicha(sql + QStringLiteral(" ORDER BY INDICE"))) {
        QAction* a = menu.addAction(l.value(QStringLiteral("DESCRICAO")).toString());
        a->setData(l.value(QStringLiteral("INDICE")).toInt());
        a->setToolTip(l.value(QStringLiteral("INDICE")).toString());
        // The callback is captured by copy, so it outlives the caller's argument. The title handed
        // over is the action's text, whose accelerator is dropped later by
        // ImprimeMemorandoNoLeiaute.
        ui::connect(a, &QAction::triggered, &menu, [a, escolhido] {
            if (escolhido)
                escolhido(a->text(), a->data().toInt());
        });
    }
}

// Destroys both reports; the next print builds its layout again. It must not run while one of them
// is still printing or on preview, since callers hold plain pointers to them.
void LiberaFichasMemorando()
{
    WS_UNIDADE::fichasMemorando() = WS_UNIDADE::FichasMemorando{};
}
