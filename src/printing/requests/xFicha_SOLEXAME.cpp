/*
 * Prints an attendance's exam request, with a tear-off protocol for collecting the results. The
 * constructor lays out the bands and registers labels by name in `Valores` and `Legendas`; Selecao
 * stores which items are wanted; Prepara loads the attendance, fills the labels and `itens`, and
 * renders. During rendering, needData and the detail handler walk `itens` through a shared index,
 * so the list must be complete before render(). Selecao therefore comes before Prepara, which can
 * be called again for another attendance.
 */
#include "printing/requests/xFicha_SOLEXAME.h"
#include "data/xCorEmpresa.h"
#include "data/xConselhoSolicitante.h"

#include <QDateTime>
#include <memory>

#include "printing/prescriptions/xDadosReceita.h"
#include "printing/documents/xLinhasImpresso.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xCores.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

// Null gives an empty string, so an unset price prints blank and not as 0,00. Other values take
// Brazilian separators and two decimals: 1234.5 becomes "1.234,50".
QString numeroSolExame(const QVariant& v)
{
    if (v.isNull())
        return {};
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
}

// Held as UTF-8 bytes, so it must be read with fromUtf8. It is the fallback text and also the one
// that RelSolExamesSemHora forces.
const char* const kEntregaPadrao = "Entrega de resultados Segunda à Sexta-feira das 08:00 às 12:00h e das 13:00 às 18:00h";

}  // namespace WS_UNIDADE
}  // namespace

QString ConselhoSolicitanteExame(const QString& soltipo)
{
    return ConselhoSolicitante(soltipo, ApresentacaoConselho::CodigoSiglaUF);
}

// A type that is not in the table prints as its own trimmed code, so a new kind of exam still
// shows something. "E" with "I" gives "Laboratório-Interno"; an unlisted "X" with an empty
// `tipoproc` gives "X".
QString TipoExameSolicitacao(const QString& tipo, const QString& tipoproc)
{
    static const QMap<QString, QString> nomes = {
        {QStringLiteral("E"), QStringLiteral("Laboratório")},      {QStringLiteral("R"), QStringLiteral("RX")},
        {QStringLiteral("U"), QStringLiteral("Ultrasom")},         {QStringLiteral("M"), QStringLiteral("Mamografia")},
        {QStringLiteral("Q"), QStringLiteral("Tomo/Resonância ")}, {QStringLiteral("P"), QStringLiteral("Exames Especiais")},
        {QStringLiteral("B"), QStringLiteral("Consulta")},         {QStringLiteral("V"), QStringLiteral("Avaliações Assistencias")}};
    QString r = nomes.value(tipo.trimmed(), tipo.trimmed());
    // The letter E has a different meaning here than in `tipo`: there it selects the laboratory,
    // here the external suffix. Other values add no suffix.
    if (tipoproc.trimmed() == QLatin1String("E"))
        r += QStringLiteral("-Externo");
    else if (tipoproc.trimmed() == QLatin1String("I"))
        r += QStringLiteral("-Interno");
    return r;
}

// Gives the captions of the result boxes drawn under an item: nine for code 28040481, four for
// codes that begin with 2813, none for the rest. The detail band has nine boxes, so a longer list
// would lose its tail.
QStringList CamposResultadoExame(const QString& codigo)
{
    const QString c = codigo.trimmed();
    if (c == QLatin1String("28040481"))
        return {"Hm", "Hp", "Ht", "LEUCO", "Bt", "Seg", "Eos", "Li", "Mo"};
    if (c.startsWith(QLatin1String("2813")))
        return {"V", "D", "pH", "Sed"};
    return {};
}

// The font size in points shrinks as the text grows, to fit the fixed label on the protocol. The
// limits are 99 characters for size 8 and 230 for size 7; from 231 on it is 6.
int TamanhoTextoEntrega(const QString& texto)
{
    return texto.size() < 100 ? 8 : texto.size() <= 230 ? 7 : 6;
}

TFicha_SOLEXAME::TFicha_SOLEXAME(TDados& dados) : dados_(dados)
{
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    previewMinimizeButton = false;
    // The layout below is written in pixels. Dividing by px(1) turns the page's content width into
    // pixels too, so `w` can be mixed with the other numbers before each goes back through px().
    const qreal w = page.contentWidth() / px(1);
    // Creates a legend and, right after it at x + wl, its value, and files both under the same
    // name. Names must be unique, because a second insert would replace the first label in both
    // maps. Fields without a legend pass an empty text and width 0, which puts the value at x
    // itself.
    const auto valor = [this](report::Band* b, qreal x, qreal y, qreal wl, qreal wv, const char* legenda, const char* nome) {
        report::Label* l = b->addLabel(QRectF(report::px(x), report::px(y), report::px(wl), report::px(13)), QString::fromUtf8(legenda));
        l->font = report::font(QStringLiteral("Arial"), 7);
        Legendas.insert(QString::fromLatin1(nome), l);
        report::Label* v = b->addLabel(QRectF(report::px(x + wl), report::px(y), report::px(wv), report::px(13)), QString());
        v->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
        v->name = QString::fromLatin1(nome);
        Valores.insert(v->name, v);
        return v;
    };
    // Heading, every page.
    report::Band* cab = addBand(report::BandType::PageHeader, px(238));
    cab->name = QStringLiteral("Cabecalho");
    Logo = cab->add<report::Picture>(QRectF(0, 0, px(90), px(90)));
    Logo->stretch = Logo->keepRatio = true;
    // The company block starts at 100 and ends at w - 200, between the logo (90 wide) and the
    // colour box that begins at w - 190.
    empresa = impresso::criaRotulosEmpresa(*cab, QRectF(px(100), 0, px(w - 300), px(90)), 11);
    // The box is 44 high and holds the title at 2 and the attendance number at 22. Its colour is
    // set in Prepara.
    CaixaCor = cab->add<report::Shape>(QRectF(px(w - 190), 0, px(190), px(44)));
    report::Label* titulo = cab->addLabel(QRectF(px(w - 190), px(2), px(190), px(16)), QStringLiteral("Solicitação de Exames"));
    titulo->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    valor(cab, w - 190, 22, 0, 190, "", "CODIGOCPS")->alignment = Qt::AlignHCenter;
    // `wl` and `wv` are the widths of legend and value, so x + wl + wv should stay below the next
    // field on the same line. Convênio ends at 0 + 50 + 200 = 250 and Plano starts at 260.
    const struct {
        qreal x, y, wl, wv;
        const char* legenda;
        const char* nome;
    } linhas[] = {
        {0, 96, 30, 80, "Data:", "A_DATAFAT"},          {120, 96, 30, 60, "Hora:", "A_HORA"},
        {220, 96, 55, 120, "Matricula:", "MATRICULA"},   {410, 96, 35, 80, "Solic:", "SOLDATA"},
        {0, 110, 60, 480, "Solicitante:", "SOLICITANTE"}, {0, 124, 50, 200, "Convênio:", "CONVENIO"},
        {260, 124, 35, 200, "Plano:", "PLANO"},          {0, 138, 55, 200, "Atendente:", "ATENDENTE"},
        {260, 138, 95, 100, "Tipo Atendimento:", "CODIGOPLA"},
        {0, 156, 35, 400, "Nome:", "NOME"},              {440, 156, 30, 90, "Nasc:", "NASC"},
        {560, 156, 35, 100, "Idade:", "IDADE"},          {0, 170, 30, 120, "R.G:", "IDENTIDADE"},
        {160, 170, 50, 100, "Telefone:", "TELEFONE"},    {320, 170, 30, 100, "Cel.:", "CELULAR"},
        {460, 170, 30, 110, "CPF:", "CPF"},              {0, 184, 30, 60, "Sexo:", "SEXO"},
        {100, 184, 35, 250, "Email:", "EMAIL"},          {0, 198, 30, w - 30, "End.:", "ENDERECO"},
    };
    for (const auto& l : linhas)
        valor(cab, l.x, l.y, l.wl, l.wv, l.legenda, l.nome);
    // One table serves both the headings and the detail cells, which keeps them aligned. Its order
    // is also the order of `textos` in the detail handler.
    const struct {
        qreal x, w;
        const char* titulo;
    } colunas[] = {{0, 30, "Item"}, {32, 70, "Cod. AMB"}, {104, 300, "Descrição"}, {406, 90, "Mat. de Coleta"},
                   {498, 90, "Tipo de Exame"}, {590, 40, "Filme"}, {632, 50, "Valor"}, {684, 30, "Qtde"}};
    for (const auto& c : colunas) {
        report::Label* l = cab->addLabel(QRectF(px(c.x), px(220), px(c.w), px(14)), QString::fromUtf8(c.titulo));
        l->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
        // The key is built from the visible title. Prepara looks up "TituloValor", "TituloFilme"
        // and "TituloTipo de Exame", so rewording one of these headings means changing the lookup
        // as well.
        l->name = QStringLiteral("Titulo") + QString::fromUtf8(c.titulo);
        Legendas.insert(l->name, l);
    }
    // The laboratory notes.
    report::Band* notas = addBand(report::BandType::ColumnHeader, px(16));
    ObsLab = notas->addLabel(QRectF(0, 0, px(w), px(14)), QString());
    ObsLab->wordWrap = true;
    ObsLab->autoStretch = true;
    ObsLab->font = report::font(QStringLiteral("Arial"), 7);

    // One band an item.
    report::Band* det = addBand(report::BandType::Detail, px(18));
    det->name = QStringLiteral("Itens");
    // Kept by position and not by name, since the detail handler fills the cells in column order.
    QList<report::Label*> celulas;
    for (const auto& c : colunas) {
        report::Label* l = det->addLabel(QRectF(px(c.x), px(2), px(c.w), px(14)), QString());
        l->font = report::font(QStringLiteral("Arial"), 7);
        celulas.append(l);
    }
    celulas[2]->wordWrap = true;
    QList<report::Label*> resultados;
    // Five boxes to a row, 130 apart. Box 4 sits at x 560, y 22; box 5 starts the second row at x
    // 40, y 92, and that row ends at 152, inside the band's height of 165.
    for (int i = 0; i < 9; ++i) {
        report::Label* r = det->addLabel(QRectF(px(40 + (i % 5) * 130), px(22 + (i / 5) * 70), px(120), px(60)), QString());
        r->frame.setAll(true);
        r->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
        resultados.append(r);
    }
    // The index is shared by two handlers that outlive the constructor, so it lives on the heap
    // and each lambda holds a reference to it.
    auto atual = std::make_shared<int>(0);
    // Notes the current position, counted from 0, and answers whether an item exists there; an
    // empty `itens` ends the detail at once.
    needData = [this, atual](report::Report&) {
        *atual = detailNumber();
        return *atual < int(itens.size());
    };
    det->beforePrint = [this, atual, celulas, resultados](report::Band& b, bool& imprime) {
        // Guards the at() call below, which must not be reached with an index outside the list.
        if (*atual < 0 || *atual >= int(itens.size())) {
            imprime = false;
            return;
        }
        const Item& it = itens.at(*atual);
        // The eight texts must stay in the order of `colunas`: position 2 is the description, 5
        // the film and 6 the value.
        const QString textos[] = {it.numero, it.codigo, it.nome, it.material, it.tipoExame, it.filme, it.valor, it.quantidade};
        for (int i = 0; i < celulas.size(); ++i)
            celulas.at(i)->caption = textos[i];
        const bool estreito = !it.filme.isEmpty() || !it.valor.isEmpty();
        celulas.at(2)->geometry.setWidth(report::px(estreito ? 300 : 400));
        // The same labels serve all the items, so boxes are switched off and cleared as well as
        // filled. Otherwise an item without results would show those of the item before it.
        for (int i = 0; i < resultados.size(); ++i) {
            resultados.at(i)->enabled = i < it.resultados.size();
            resultados.at(i)->caption = i < it.resultados.size() ? it.resultados.at(i) : QString();
        }
        // An item with results takes the tall band even when its boxes fill a single row.
        b.height = report::px(it.resultados.isEmpty() ? 18 : 165);
    };

    // The protocol at the page's foot.
    Protocolo = addBand(report::BandType::Summary, px(124));
    Protocolo->name = QStringLiteral("Protocolo");
    Protocolo->alignToBottom = true;
    Protocolo->add<report::Shape>(QRectF(0, px(2), px(w), px(2)), report::ShapeType::HorizontalLine)->penStyle = Qt::DashLine;
    LogoProtocolo = Protocolo->add<report::Picture>(QRectF(0, px(8), px(60), px(50)));
    LogoProtocolo->stretch = LogoProtocolo->keepRatio = true;
    valor(Protocolo, 70, 8, 0, 300, "", "PROTOCOLORAZAO")->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    valor(Protocolo, 70, 24, 30, 80, "Data:", "PROTOCOLODATA");
    // The same label that `Valores` holds under ENTREGA, kept as a member for direct access.
    Entrega = valor(Protocolo, 190, 24, 45, 90, "Entrega:", "ENTREGA");
    report::Label* exames = Protocolo->addLabel(QRectF(px(w - 150), px(8), px(150), px(16)), QStringLiteral("EXAMES"));
    exames->name = QStringLiteral("ProtocoloExames");
    exames->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    Legendas.insert(exames->name, exames);
    Protocolo->addLabel(QRectF(px(70), px(40), px(80), px(14)), QStringLiteral("ATENÇÃO"))->font =
        report::font(QStringLiteral("Arial"), 8, report::Bold);
    EntregaHorario = Protocolo->addLabel(QRectF(px(150), px(40), px(w - 150), px(28)), QString());
    EntregaHorario->name = QStringLiteral("EntregaHorario");
    EntregaHorario->wordWrap = true;
    valor(Protocolo, 70, 70, 0, w - 70, "", "PROTOCOLOENDERECO");
    valor(Protocolo, 0, 88, 70, 100, "Procedencia:", "PROCEDENCIA");
    valor(Protocolo, 180, 88, 50, w - 230, "Paciente:", "PROTOCOLOPACIENTE");
    // The authorization is a child band of its own so that Prepara can switch it off without
    // touching the rest of the protocol.
    Autorizacao = Protocolo->addChild(px(89));
    Autorizacao->name = QStringLiteral("Autorizacao");
    const char* const autorizacao[] = {
        "É obrigatório a apresentação deste protocolo para a retirada dos exames. Caso seja necessário enviar outra pessoa "
        "para receber os seus exames, solicitamos preencher a autorização abaixo. ",
        "Autorizo, o Sr(a) ____________________________________, RG Nº ________________ receber os meus exames de "
        "________________ apoio diagnóstico realizado neste Hospital.",
        "_______/______/________          Assinatura do Paciente",
        "O limite máximo para entrega dos exames é de 90 dias. Após este prazo, os exames não estarão mais disponiveis no sistema"};
    // The paragraphs start at 2, 24, 46 and 68, each 20 high, so the last ends at 88 within the
    // band's 89. A fifth would need both a higher count and a taller band.
    for (int i = 0; i < 4; ++i) {
        report::Label* l = Autorizacao->addLabel(QRectF(0, px(2 + i * 22), px(w), px(20)), QString::fromUtf8(autorizacao[i]));
        l->wordWrap = true;
        l->font = report::font(QStringLiteral("Arial"), 7);
    }
}

// Just stores the choice; no query runs until Prepara. An empty type, an invalid date or an empty
// list of professionals means no restriction by that criterion. The type is trimmed because
// Prepara tests it for emptiness and compares it with "E".
void TFicha_SOLEXAME::Selecao(int codigocps, const QString& tipo, const QDate& data, const QList<int>& medicos)
{
    codigocps_ = codigocps;
    tipo_ = tipo.trimmed();
    data_ = data;
    medicos_ = medicos;
}

// Returns false, with nothing rendered, when the attendance does not exist. True means that the
// attendance was found and rendered, even if the selection matched no item.
bool TFicha_SOLEXAME::Prepara()
{
    namespace x = WS_UNIDADE;
    using impresso::textoImpresso;
    // PLANO, IDADE and ATENDENTE are filled below under conditions. Without this clearing, a
    // reused form would print the previous patient's values there.
    for (report::Label* l : std::as_const(Valores))
        l->caption.clear();
    itens.clear();
    const QList<QVariantMap> atendimento = impresso::linhasImpresso(
        dados_,
        QStringLiteral("SELECT C.*, P.A_NOME AS NOMEPAC, P.NASC, P.IDENTIDADE, P.TELEFONE, P.CELULAR, P.A_CPF AS CPF, P.SEXO, P.EMAIL, "
                       "P.ENDERECO, P.NUMERO, P.BAIRRO, P.CIDADE, P.UF, P.MATRICULA AS MATRICULAPAC, V.A_NOME AS NOMECONVENIO, "
                       "V.FROMCONVENIO FROM CPS1 C LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                       "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO) WHERE C.CODIGOCPS = :C"),
        {{QStringLiteral("C"), codigocps_}});
    if (atendimento.isEmpty())
        return false;
    const QVariantMap& a = atendimento.first();
    db::DataSet* emp = dados_.Empresas;
    // Gives an empty string when the company dataset is missing, closed, empty or lacks the field,
    // so callers need no tests of their own.
    const auto campoEmpresa = [emp](const char* c) {
        return emp && emp->active() && !emp->isEmpty() && emp->findField(QString::fromLatin1(c))
                   ? emp->field(QString::fromLatin1(c)).asString().trimmed()
                   : QString();
    };
    // The colour box in the company's report colour.
    CaixaCor->brush = LeCorDaEmpresa(emp, "CORRELATORIO").ouErro();
    // These two flags steer the layout. `tipo3`, from the company, changes legends and hides
    // requester, delivery and origin; `sus`, from the attendance's plan, does not touch those.
    // Either one hides the film and value headings and switches the item codes to the
    // group-prefixed form.
    const bool tipo3 = campoEmpresa("TIPOEMPRESA") == QLatin1String("3");
    const bool sus = textoImpresso(a, "FROMCONVENIO") == QLatin1String("10");
    impresso::carregaLogoEmpresa(dados_, Logo);
    impresso::carregaLogoEmpresa(dados_, LogoProtocolo);
    impresso::preencheRotulosEmpresa(empresa, impresso::linhasEmpresa(dados_));
    // The delivery text.
    const QString ini = IniConfig ? IniConfig->readString(QStringLiteral("impressos"), QStringLiteral("EntregaExameHorario")) : QString();
    // Later assignments win. A text from the ini file blocks the next two replacements. With no
    // ini text, `tipo3` puts in its own wording, and `autoriza` then overrides that, so with both
    // set the "Resultado dia" text prints.
    QString entrega = !ini.isEmpty() ? ini : QString::fromUtf8(x::kEntregaPadrao);
    const bool autoriza = ParametroSim("RodapeAutorizacao");
    if (tipo3 && ini.isEmpty())
        entrega = QStringLiteral("Entrega de resultados somente de 2ª a 6ª das 13:00 às 17:00 horas. Resultado: 5 dias uteis após a "
                                 "realização");
    if (autoriza && ini.isEmpty())
        entrega = QStringLiteral("Resultado dia ___/___/___ de 2ª a 6ª das 09:00 às 16:00");
    const bool semHora = ParametroSim("RelSolExamesSemHora");
    // This parameter comes last and brings back the standard text even over one from the ini file.
    if (semHora)
        entrega = QString::fromUtf8(x::kEntregaPadrao);
    TextoEntregaHorario = entrega;
    EntregaHorario->caption = entrega;
    // The size depends on the text chosen above: the standard text has 85 characters and prints at
    // 8 points, the 108 characters of the `tipo3` text at 7.
    EntregaHorario->font = report::font(QStringLiteral("Arial"), TamanhoTextoEntrega(entrega));
    // With the authorization the protocol takes 213 pixels: 124 and its block of 89.
    Autorizacao->enabled = autoriza;
    // Legends and visibility are set for both outcomes, not just for `tipo3`, so a repeated call
    // does not keep the state of the last one.
    Legendas[QStringLiteral("ProtocoloExames")]->caption = tipo3 ? QStringLiteral("Atendimento") : QStringLiteral("EXAMES");
    Legendas[QStringLiteral("MATRICULA")]->caption = tipo3 ? QStringLiteral("Prontuário:") : QStringLiteral("Matricula:");
    for (const char* c : {"PROCEDENCIA", "ENTREGA", "SOLICITANTE"}) {
        Legendas[QString::fromLatin1(c)]->enabled = !tipo3;
        Valores[QString::fromLatin1(c)]->enabled = !tipo3;
    }
    for (const char* c : {"TituloValor", "TituloFilme"})
        Legendas[QString::fromLatin1(c)]->enabled = !tipo3 && !sus;
    Legendas[QStringLiteral("TituloTipo de Exame")]->enabled = !OcultaFilmeETipo;
    // The name must be one registered by `valor` in the constructor. For an unknown name
    // operator[] would insert a null pointer, which is then used.
    const auto poe = [this](const char* nome, const QString& v) { Valores[QString::fromLatin1(nome)]->caption = v; };
    poe("CODIGOCPS", textoImpresso(a, "CODIGOCPS"));
    poe("A_DATAFAT", textoImpresso(a, "A_DATAFAT"));
    // A_HORA is read as a date and time, of which just the time is printed.
    poe("A_HORA", a.value(QStringLiteral("A_HORA")).toDateTime().time().toString(QStringLiteral("hh:mm")));
    // With `tipo3` the field shows the patient's code, to match the legend "Prontuário:" set
    // above.
    poe("MATRICULA", tipo3 ? textoImpresso(a, "CODIGOPAC") : textoImpresso(a, "MATRICULA"));
    poe("SOLDATA", textoImpresso(a, "SOLDATA"));
    const QString conselho = ConselhoSolicitanteExame(textoImpresso(a, "SOLTIPO"));
    QString solicitante = textoImpresso(a, "SOLCNPJ") + QStringLiteral("/") + textoImpresso(a, "SOLCREMEB") + QStringLiteral("/") + conselho;
    // The registration number is searched together with its state, so an equal number from another
    // state is not taken. The number is bound as an integer, and text that is not numeric becomes
    // 0.
    const QList<QVariantMap> nomeSol = impresso::linhasImpresso(
        dados_, QStringLiteral("SELECT FIRST 1 NOME FROM MEDICOSOLICITANTE WHERE CREMEB = :C AND UF = :UF"),
        {{QStringLiteral("C"), textoImpresso(a, "SOLCREMEB").toLongLong()}, {QStringLiteral("UF"), textoImpresso(a, "UFCREMEBSOL")}});
    // When the requester is not registered, the line keeps its document, number and council and
    // goes without a name.
    if (!nomeSol.isEmpty())
        solicitante += QStringLiteral(" ") + textoImpresso(nomeSol.first(), "NOME");
    poe("SOLICITANTE", solicitante);
    poe("CONVENIO", textoImpresso(a, "NOMECONVENIO"));
    if (!a.value(QStringLiteral("PLANO")).isNull()) {
        const QList<QVariantMap> plano = impresso::linhasImpresso(
            dados_, QStringLiteral("SELECT DESCRICAO FROM CONVPLANO WHERE CODIGO = :C"), {{QStringLiteral("C"), a.value(QStringLiteral("PLANO"))}});
        if (!plano.isEmpty())
            poe("PLANO", textoImpresso(plano.first(), "DESCRICAO"));
    }
    db::DataSet* vend = dados_.Vendedor;
    if (vend && vend->active() && !vend->isEmpty()) {
        // The nickname is preferred. A_NOME steps in when the APELIDO field is missing, null or
        // blank.
        const db::Field* apelido = vend->findField(QStringLiteral("APELIDO"));
        const QString ap = apelido && !apelido->isNull() ? apelido->asString().trimmed() : QString();
        poe("ATENDENTE", ap.isEmpty() ? vend->field(QStringLiteral("A_NOME")).asString() : ap);
    }
    poe("CODIGOPLA", textoImpresso(a, "CODIGOPLA"));
    poe("NOME", textoImpresso(a, "CODIGOPAC") + QStringLiteral("-") + textoImpresso(a, "NOMEPAC"));
    poe("NASC", textoImpresso(a, "NASC"));
    const QDate nasc = a.value(QStringLiteral("NASC")).toDate();
    // The age is reckoned at the attendance date and not today, so a later reprint shows the same
    // age. Without a valid birth date the field stays blank.
    if (nasc.isValid())
        poe("IDADE", IdadeAbreviada(a.value(QStringLiteral("A_DATAFAT")).toDate(), nasc));
    for (const char* c : {"IDENTIDADE", "TELEFONE", "CELULAR", "CPF", "SEXO", "EMAIL"})
        poe(c, textoImpresso(a, c));
    QStringList endereco;
    for (const char* c : {"ENDERECO", "NUMERO", "BAIRRO", "CIDADE"})
        endereco << textoImpresso(a, c);
    poe("ENDERECO", endereco.join(QStringLiteral(", ")) + QStringLiteral("/") + textoImpresso(a, "UF"));
    ObsLab->caption = textoImpresso(a, "OBSLAB");
    poe("PROTOCOLORAZAO", campoEmpresa("RAZAOSOCIAL"));
    poe("PROTOCOLODATA", textoImpresso(a, "A_DATAFAT"));
    poe("ENTREGA", textoImpresso(a, "DATAENTREGA"));
    poe("PROTOCOLOENDERECO", QStringList{campoEmpresa("ENDERECO"), campoEmpresa("BAIRRO"), campoEmpresa("CIDADE")}.join(QStringLiteral(", ")) +
                                 QStringLiteral("/") + campoEmpresa("UF"));
    poe("PROCEDENCIA", textoImpresso(a, "CODIGOCPS"));
    poe("PROTOCOLOPACIENTE", textoImpresso(a, "CODIGOPAC") + QStringLiteral(" - ") + textoImpresso(a, "NOMEPAC"));

    // The items of the selection, every value bound.
    NaoExibirProfnoProc = NaoExibirProfnoProc || ParametroSim("NaoExibirProfFichaSolExame");
    const bool resultados = ParametroSim("imprimiVarnaSolExa");
    // The INNER JOIN leaves out items whose service is not registered, while a missing
    // professional or collection material just leaves its name null.
    QString sql = QStringLiteral("SELECT CPS2.DATA, CPS2.HORA, CPS2.CODIGOAMB, CPS2.QUANTIDADE, S.GRUPOSUS, S.A_NOME, CPS2.A_MEDICOS, "
                                 "S.A_FILME, S.MATCOLETA, S.TIPOPROC, S.ORDEMSADT, S.A_TIPO, CPS2.VALOR, M.A_NOME AS NOMEMEDICO, "
                                 "MC.NOME AS NOMEMATCOLETA FROM CPS2 INNER JOIN SERVICOS S ON (S.CODIGOSERV = CPS2.CODIGOSERV) "
                                 "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = CPS2.A_MEDICOS) "
                                 "LEFT JOIN MATCOLETA MC ON (MC.INDICE = S.MATCOLETA) WHERE CPS2.CODIGOCPS2 = :CODIGOCPS");
    QVariantMap parametros{{QStringLiteral("CODIGOCPS"), codigocps_}};
    if (!tipo_.isEmpty()) {
        sql += QStringLiteral(" AND S.A_TIPO = :TIPO");
        parametros.insert(QStringLiteral("TIPO"), tipo_);
    }
    // The cast drops any time of day from the column, so that items of the chosen day match
    // whatever their hour.
    if (data_.isValid()) {
        sql += QStringLiteral(" AND CAST(CPS2.DATA AS DATE) = :DATA");
        parametros.insert(QStringLiteral("DATA"), data_);
    }
    // An empty list has to skip this clause, because "IN ()" is not valid SQL.
    if (!medicos_.isEmpty()) {
        QStringList marcas;
        // One marker per professional keeps the values bound: three of them give ":M0, :M1, :M2".
        // The map keys carry the same names without the colon.
        for (int i = 0; i < medicos_.size(); ++i) {
            marcas << QStringLiteral(":M%1").arg(i);
            parametros.insert(QStringLiteral("M%1").arg(i), medicos_.at(i));
        }
        sql += QStringLiteral(" AND CPS2.A_MEDICOS IN (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    // The printed numbers follow this order. Services with equal ORDEMSADT have no defined order
    // among themselves.
    sql += QStringLiteral(" ORDER BY S.ORDEMSADT DESC");
    const int tipoAtendimento = textoImpresso(a, "CODIGOPLA").toInt();
    int contador = 0;
    const QList<QVariantMap> linhas = impresso::linhasImpresso(dados_, sql, parametros);
    for (const QVariantMap& l : linhas) {
        Item it;
        it.numero = QString::number(++contador);
        // The test `tipo3 || sus` is evaluated before the conditional operator. Group and code are
        // joined without a separator: "02" and "28040481" give "0228040481".
        it.codigo = tipo3 || sus ? textoImpresso(l, "GRUPOSUS") + textoImpresso(l, "CODIGOAMB") : textoImpresso(l, "CODIGOAMB");
        it.quantidade = textoImpresso(l, "QUANTIDADE");
        it.nome = textoImpresso(l, "A_NOME");
        if (!NaoExibirProfnoProc && !textoImpresso(l, "NOMEMEDICO").isEmpty())
            it.nome += QStringLiteral(", ") + textoImpresso(l, "NOMEMEDICO");
        // Runs after the professional's name was appended, so the description reads date and time,
        // service, then professional. DATA and HORA are separate columns and are combined first.
        if (tipoAtendimento == 3 || tipoAtendimento == 7) {
            const QDateTime quando(l.value(QStringLiteral("DATA")).toDate(), l.value(QStringLiteral("HORA")).toDateTime().time());
            it.nome = quando.toString(QStringLiteral("dd/MM/yy HH:mm")) + QStringLiteral(" ") + it.nome;
        }
        if (resultados)
            it.resultados = CamposResultadoExame(textoImpresso(l, "CODIGOAMB"));
        it.tipoExame = OcultaFilmeETipo ? QString() : TipoExameSolicitacao(textoImpresso(l, "A_TIPO"), textoImpresso(l, "TIPOPROC"));
        it.material = textoImpresso(l, "NOMEMATCOLETA");
        // Outside this condition both texts stay empty, which the detail handler takes as the sign
        // to widen the description.
        if (!tipo3 && !sus && !OcultaFilmeETipo) {
            it.filme = x::numeroSolExame(l.value(QStringLiteral("A_FILME")));
            it.valor = x::numeroSolExame(l.value(QStringLiteral("VALOR")));
        }
        itens.append(it);
    }
    // The laboratory benches learn the attendance's laboratory items.
    if (ParametroSim("AtualizaProcLaboratorio") && tipo_ == QLatin1String("E")) {
        // The rows returned are discarded: the SELECT is there to run the procedure, once for each
        // item printed. The enclosing condition compares the type chosen in Selecao, so a sheet
        // printed without a type filter skips this step even if it lists laboratory items.
        for (const QVariantMap& l : linhas)
            impresso::linhasImpresso(dados_, QStringLiteral("SELECT * FROM CONSULTA_MNM(:CONSULTA, 'E', :CODIGOAMB, 0)"),
                                     {{QStringLiteral("CONSULTA"), codigocps_}, {QStringLiteral("CODIGOAMB"), textoImpresso(l, "CODIGOAMB")}});
        // A single commit after the loop, also reached when the selection matched no item.
        dados_.conexoes().TransFatura->commitWork();
    }
    // Rendering comes last because the band handlers read `itens` and the captions as they stand
    // at this moment.
    render();
    return true;
}
