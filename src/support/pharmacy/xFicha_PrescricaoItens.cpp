/*
 * Builds and prints a prescription sheet from a flat list of lines gathered before rendering. The
 * constructor lays out the bands once; Gera then runs Le, which refills linhas_ and the header
 * controls from the database, and renders. The detail band takes its rows from linhas_ through the
 * index atual_, and handlers attached to the controls choose the text, rule and style of the
 * current row. SelecionaPrescricao has to come before Gera, because the queries are bound to the
 * number it stores. Suspension notes are collected on the way and printed in the closing band.
 */
#include "support/pharmacy/xFicha_PrescricaoItens.h"


#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/Shape.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/xCursorLinhas.h"
#include "printing/prescriptions/xLinhasFichaPrescricao.h"
#include "printing/xVoltaEmpresa.h"
#include "support/pharmacy/xFicha_PrescricaoItensTextos.h"

namespace {
namespace WS_UNIDADE {

// Accented literals go through UTF-8 decoding so that "Prescrição" keeps its letters;
// QLatin1String would read the two bytes of "ç" as two characters.
QString S(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Copies the current row into a map keyed by upper-case column name, so lookups must use upper
// case. The copy outlives the statement, which LeCabecalho relies on when it closes the query
// first. A name that is not in the map yields an invalid value, read as 0 or empty text.
QVariantMap LinhaAtual(db::Statement& q)
{
    QVariantMap m;
    const std::vector<db::ColumnInfo>& colunas = q.columns();
    for (size_t i = 0; i < colunas.size(); ++i)
        m.insert(colunas[i].name.toUpper(), q.value(int(i)));
    return m;
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_PrescricaoItens::TFicha_PrescricaoItens(TDados& dados) : dados_(dados)
{
    namespace x = WS_UNIDADE;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {8, 8, 8, 10};
    printIfEmpty = true;
    // The row cursor is built on the same linhas_ and atual_ that the handlers below consult, so
    // the row being printed and the row they read are one.
    setRows(std::make_unique<CursorDeLinhas<Linha>>(linhas_, atual_));
    const qreal largura = page.contentWidth();

    auto* titulo = addBand(report::BandType::Title, 46);
    logo_ = titulo->add<report::Picture>(QRectF(0, 0, 28, 22));
    empresa_ = std::make_unique<impresso::RotulosEmpresa>(
        impresso::criaRotulosEmpresa(*titulo, QRectF(30, 0, largura - 30, 26), 10));
    CodigoAtendimento = titulo->add<report::Barcode>(QRectF(0, 27, 45, 10), report::Symbology::Code128A);
    impresso::rotuloArial(*titulo, QRectF(0, 38, 20, 4), x::S("Prontuário"), 7);
    Titulo = impresso::rotuloArial(*titulo, QRectF(60, 30, 70, 7), x::S("Prescrição Médica"), 12, report::Bold);
    CodigoPrescricao = titulo->add<report::Barcode>(QRectF(largura - 45, 27, 45, 10), report::Symbology::Code128A);
    impresso::rotuloArial(*titulo, QRectF(largura - 45, 38, 20, 4), x::S("Prescrição"), 7);
    Validade = impresso::campoRotulado(*titulo, 60, 40, 16, 54, QStringLiteral("Validade:"));
    for (report::Barcode* b : {CodigoAtendimento, CodigoPrescricao})
        b->showText = true;

    auto* cabecalho = addBand(report::BandType::PageHeader, 12);
    Prontuario = impresso::campoRotulado(*cabecalho, 0, 1, 18, 25, x::S("Prontuário"));
    Nome = impresso::campoRotulado(*cabecalho, 45, 1, 10, 100, QStringLiteral("Nome:"));
    Idade = impresso::campoRotulado(*cabecalho, 158, 1, 11, 20, QStringLiteral("Idade:"));
    AlaLeito = impresso::campoRotulado(*cabecalho, 0, 6, 18, 80, QStringLiteral("Ala/Leito:"));
    DataHora = impresso::campoRotulado(*cabecalho, 100, 6, 11, 35, QStringLiteral("Dt/Hr:"));
    Nascimento = impresso::campoRotulado(*cabecalho, 150, 6, 11, 25, QStringLiteral("Nasc:"));

    auto* linha = addBand(report::BandType::Detail, 5);
    // The rule spans the full width above the text. The text takes the width less 20 and the
    // quantity the last 20, so the two do not overlap.
    auto* regua = linha->add<report::Shape>(QRectF(0, 0, largura, 0.3), report::ShapeType::HorizontalLine);
    texto_ = impresso::rotuloArial(*linha, QRectF(0, 0.6, largura - 20, 4), QString(), 8);
    texto_->autoStretch = true;
    texto_->wordWrap = true;
    quantidade_ = impresso::rotuloArial(*linha, QRectF(largura - 20, 0.6, 20, 4), QString(), 8);
    quantidade_->alignment = Qt::AlignRight;
    // The rule is drawn only on lines marked by MarcaReguas. The index is checked first because it
    // may stand past the last line, or the list may be empty.
    regua->beforePrint = [this](report::Control&, bool& imprime) {
        imprime = atual_ < linhas_.size() && linhas_[atual_].regua;
    };
    // One set of labels serves all the detail rows, so they have to be filled again before the
    // band prints.
    linha->beforePrint = [this](report::Band&, bool&) { PreencheLinha(); };

    auto* sumario = addBand(report::BandType::Summary, 10);
    impresso::rotuloArial(*sumario, QRectF(0, 1, 90, 4), x::S("Justificativas Medicações Suspensas:"), 8, report::Bold);
    resumo_ = sumario->add<report::Memo>(QRectF(0, 6, largura, 4));
    resumo_->autoStretch = true;
    // The closing band, title included, is left out when no suspension note was collected.
    sumario->beforePrint = [this](report::Band&, bool& imprime) { imprime = !justificativas_.isEmpty(); };

    auto* rodape = addBand(report::BandType::PageFooter, 6);
    const qreal xr = impresso::rodapeDataHoraPagina(*rodape, 0, 32);
    Digitador = impresso::campoRotulado(*rodape, xr, 1, 16, 40, QStringLiteral("Digitador:"));
    ImpressoPor = impresso::campoRotulado(*rodape, xr + 58, 1, 16, 40, QStringLiteral("Impresso:"));
    auto* id = impresso::rotuloArial(*rodape, QRectF(largura - 30, 1, 30, 4), QStringLiteral("Ficha_PrescricaoItens"), 7);
    id->alignment = Qt::AlignRight;
}

TFicha_PrescricaoItens::~TFicha_PrescricaoItens() = default;

// Only stores the number; nothing is read until Gera runs.
void TFicha_PrescricaoItens::SelecionaPrescricao(int a_notamed)
{
    prescricao_ = a_notamed;
}

const report::Document& TFicha_PrescricaoItens::Gera()
{
    // LeCabecalho may move the current company in dados_. This object is created before that and
    // destroyed after render has returned, so it spans both the change and the rendering.
    impresso::VoltaEmpresa volta(dados_);
    Le();
    return render();
}

// Previewing rereads the prescription, as printing does, so a print made after a preview shows the
// data of that later moment.
void TFicha_PrescricaoItens::Visualiza()
{
    Gera();
    report::previewDocument(document(), previewMinimizeButton);
}

void TFicha_PrescricaoItens::Imprime()
{
    Gera();
    // The workstation's own print route, which files the print where the workstation
    // says so instead of refusing for want of a printer.
    report::printOnDefaultPrinter(document(), 1);
}

void TFicha_PrescricaoItens::Le()
{
    // The object can be rendered more than once; without this reset a second run would append its
    // lines and notes to those of the first.
    linhas_.clear();
    justificativas_.clear();
    atual_ = 0;
    // The header comes first because it sets titulosSecao_, which Secao consults in the sections
    // below.
    LeCabecalho();
    // The number runs on through diet, solutions and medications: one diet line and two solutions
    // take 1 to 3, and the first medication gets 4. The items to dispense are not numbered.
    int n = 0;
    LeDieta(n);
    LeSolucoes(n);
    LeMedicacoes(n);
    LeItens();
    // The notes go to the memo only now, after LeMedicacoes has filled them.
    resumo_->lines = justificativas_;
}

void TFicha_PrescricaoItens::LeCabecalho()
{
    namespace x = WS_UNIDADE;
    db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    q.setSql(QStringLiteral(
        "SELECT N.A_NOTAMED, N.DATAHORA, N.CODIGOCPS, N.USER1, N.USER2, N.DATAHORAVALIDADE, C.A_DATAFAT, C.CONVENIO, "
        "P.A_NOME AS PACIENTE, P.NASC, M.TITULOPRESC, M.TIPOCONSELHO, V.EMPRESA FROM NOTAMED N "
        "INNER JOIN MEDICOS M ON (N.A_MEDICOS = M.A_MEDICOS) INNER JOIN CPS1 C ON (N.CODIGOCPS = C.CODIGOCPS) "
        "INNER JOIN PACIENTE P ON (C.CODIGOPAC = P.CODIGOPAC) LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO) "
        "WHERE N.A_NOTAMED = :P"));
    q.param(QStringLiteral("P")).setValue(prescricao_);
    q.execute();
    const bool achou = q.next();
    // When the joins find no row the map is empty, and the fields below fall back to 0, empty text
    // or invalid dates instead of failing.
    const QVariantMap c = achou ? x::LinhaAtual(q) : QVariantMap();
    q.close();

    // The plan's company heads the sheet, or the user's report company.
    if (!dados_.Empresas->active())
        dados_.Empresas->open();
    // A null or absent company gives 0 and leaves the Empresas list where it stands.
    const int empresaPlano = c.value(QStringLiteral("EMPRESA")).toInt();
    if (empresaPlano > 0)
        dados_.Empresas->locate(QStringLiteral("CODIGO"), empresaPlano);
    bool ok = false;
    const int empresaRel = BuscaParametroUsuario(QStringLiteral("CodEmpresaRel")).trimmed().toInt(&ok);
    // The user's setting is applied second and so wins: with plan company 3 and a setting of "5"
    // the sheet asks for company 5. Empty or non-numeric text, 0 and 1 leave the choice made
    // above.
    if (ok && empresaRel > 1)
        dados_.MudaEmpresa(empresaRel);
    impresso::preencheEmpresaELogo(dados_, *empresa_, logo_);

    const int codigocps = c.value(QStringLiteral("CODIGOCPS")).toInt();
    const QDateTime momento = c.value(QStringLiteral("DATAHORA")).toDateTime();
    CodigoAtendimento->text = QString::number(codigocps);
    CodigoPrescricao->text = QString::number(prescricao_);
    const QDateTime validade = c.value(QStringLiteral("DATAHORAVALIDADE")).toDateTime();
    Validade->caption = validade.isValid() ? validade.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString();
    Validade->enabled = validade.isValid();
    Titulo->caption = c.value(QStringLiteral("TIPOCONSELHO")).toString().trimmed() == QLatin1String("CRO")
                          ? QStringLiteral("Prescrição Odontologica")
                          : x::S("Prescrição Médica");
    // Only the value N turns the section titles off; null or anything else keeps them.
    titulosSecao_ = c.value(QStringLiteral("TITULOPRESC")).toString().trimmed() != QLatin1String("N");
    Prontuario->caption = QString::number(codigocps);
    Nome->caption = c.value(QStringLiteral("PACIENTE")).toString().trimmed();
    const QDate nascimento = c.value(QStringLiteral("NASC")).toDate();
    // The age is reckoned from A_DATAFAT and not from today, so printing the sheet again years
    // later gives the same age.
    Idade->caption = nascimento.isValid()
                         ? QString::number(IdadeAnos(c.value(QStringLiteral("A_DATAFAT")).toDate(), nascimento))
                         : QString();
    Nascimento->caption = nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    DataHora->caption = momento.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    // The bed is looked up for the moment of the prescription, since the patient may have moved
    // since. Without a valid moment the default result goes on to the fallback text below.
    const LeitoMomento leito = momento.isValid() ? LeitoNoMomento(*dados_.conexoes().Fatura,
                                                                  dados_.conexoes().TransFatura, codigocps, momento)
                                                 : LeitoMomento{};
    AlaLeito->caption = leito.encontrado ? leito.nomeAla + QStringLiteral(", ") + leito.nomeLeito
                                         : x::S("Leito de Observação");

    // The author is the one who last changed the prescription, when not its creator.
    const int user1 = c.value(QStringLiteral("USER1")).toInt(), user2 = c.value(QStringLiteral("USER2")).toInt();
    // With USER1 = 7, a USER2 of 0 or 7 gives author 7, and a USER2 of 12 gives author 12.
    const int autor = user2 != 0 && user2 != user1 ? user2 : user1;
    const auto nomeUsuario = [this](int codigo) {
        return db::scalar(*dados_.conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                          {{QStringLiteral("C"), codigo}}, dados_.conexoes().TransFatura)
            .toString()
            .trimmed();
    };
    Digitador->caption = nomeUsuario(autor);
    ImpressoPor->caption = nomeUsuario(dados_.UsuarioLogado());
}

void TFicha_PrescricaoItens::Secao(const QString& titulo)
{
    // With titles off the section leaves no trace in the list, so its lines follow directly on
    // those before.
    if (titulosSecao_)
        linhas_.push_back({Linha::Secao, titulo, {}, false, false});
}

// A line continuing the one above (two leading blanks) shares its rule.
void TFicha_PrescricaoItens::MarcaReguas(int inicio)
{
    // This must run after the section's lines are in and before the next section adds its own: it
    // takes the end of linhas_ as the end of the section, and a line's rule depends on its
    // successor.
    for (std::size_t i = std::size_t(inicio); i < linhas_.size(); ++i) {
        const bool temProxima = i + 1 < linhas_.size();
        // The part after the first " - " is tested, since the running number in front would hide
        // the leading blanks: "3 -   GLICOSE" yields "  GLICOSE". On the last line temProxima is
        // false and the && stops before linhas_[i + 1] is read.
        linhas_[i].regua = SeparadorComposicaoPrescricao(
            i == std::size_t(inicio), temProxima, temProxima && IniciaComposicaoPrescricao(linhas_[i + 1].texto.section(QStringLiteral(" - "), 1)),
            IniciaComposicaoPrescricao(linhas_[i].texto.section(QStringLiteral(" - "), 1)));
    }
}

void TFicha_PrescricaoItens::LeDieta(int& n)
{
    db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT DIETA FROM NOTAMEDDIETA WHERE PRESCRICAO = :P ORDER BY CODIGO"));
    q.param(QStringLiteral("P")).setValue(prescricao_);
    q.execute();
    // The title is added before any row is fetched, so a prescription without a diet still shows
    // it. Diet lines are not passed to MarcaReguas.
    Secao(QStringLiteral("Dieta"));
    while (q.next())
        linhas_.push_back({Linha::Item, TextoDietaItens(++n, WS_UNIDADE::LinhaAtual(q)), {}, false, false});
}

void TFicha_PrescricaoItens::LeSolucoes(int& n)
{
    db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT SOLUCAO, APRESENTACAO, ELETROLITO, EQUIPO, LIVRO, QUANTIDADE, SUSPENSO, OBS, OBS1 "
                            "FROM NOTAMED12 WHERE PRESCRICAO = :P ORDER BY SEQUENCIA"));
    q.param(QStringLiteral("P")).setValue(prescricao_);
    q.execute();
    Secao(QString::fromUtf8("Solução para Venoclise"));
    // Taken after the title is added, so that the first solution, not the title, counts as the
    // start of the group.
    const int inicio = int(linhas_.size());
    while (q.next()) {
        const QVariantMap l = WS_UNIDADE::LinhaAtual(q);
        Linha linha{Linha::Item, TextoSolucaoItens(++n, l), {}, false, false};
        // The mark makes PreencheLinha strike the line through in red. A suspended solution adds
        // no note to the closing band; those come from the medications.
        linha.suspenso = l.value(QStringLiteral("SUSPENSO")).toString().trimmed() == QLatin1String("S");
        linhas_.push_back(linha);
    }
    MarcaReguas(inicio);
}

void TFicha_PrescricaoItens::LeMedicacoes(int& n)
{
    struct Suspensao {
        int n;
        int usuario;
        QVariant data;
        QString justificativa;
    };
    // Suspensions are set aside while the rows are read, and the user names are fetched
    // afterwards, when the block below has ended and its statement is gone.
    std::vector<Suspensao> suspensoes;
    {
        db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT SEQUENCIA, A_KITS, SENECESSARIO, MEDICAMENT, POSOLOGIA, QUANTIDADE, DILUENTE, "
                                "VIA, SUSPENSO, SUSPENSO_DATA, SUSPENSO_JUSTIF, SUSPENSO_USER, OBS FROM NOTAMED2 "
                                "WHERE A_NOTAMED = :P ORDER BY ORDEM, SEQUENCIA"));
        q.param(QStringLiteral("P")).setValue(prescricao_);
        q.execute();
        Secao(QString::fromUtf8("Medicações"));
        const int inicio = int(linhas_.size());
        while (q.next()) {
            const QVariantMap l = WS_UNIDADE::LinhaAtual(q);
            const MedicacaoItens m = TextoMedicacaoItens(++n, l);
            Linha linha{Linha::Item, m.texto, {}, false, false};
            linha.suspenso = l.value(QStringLiteral("SUSPENSO")).toString().trimmed() == QLatin1String("S");
            linhas_.push_back(linha);
            if (m.comJustificativa)
                suspensoes.push_back({n, l.value(QStringLiteral("SUSPENSO_USER")).toInt(),
                                      l.value(QStringLiteral("SUSPENSO_DATA")),
                                      l.value(QStringLiteral("SUSPENSO_JUSTIF")).toString()});
        }
        MarcaReguas(inicio);
    }
    for (const Suspensao& s : suspensoes) {
        const QVariant nome =
            db::scalar(*dados_.conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                       {{QStringLiteral("C"), s.usuario}}, dados_.conexoes().TransFatura);
        // A note needs the name of the user who suspended the medication; when the lookup gives
        // null, no note is added.
        if (!nome.isNull())
            justificativas_ << JustificativaSuspensaoPrescricao(s.n, nome.toString().trimmed(), s.data, s.justificativa);
    }
}

void TFicha_PrescricaoItens::LeItens()
{
    db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    // Breaks the prescribed kits down into their products. Grouping includes the dosage, so a
    // product prescribed with two different dosages gives two lines, while equal ones are summed
    // into one. Medications marked "if needed" (SENECESSARIO = 'S') are left out, and a kit item
    // with a null A_ATIVO counts as active. ORDER BY 2 sorts by the name.
    q.setSql(QStringLiteral(
        "SELECT PC2.CODIGO, M.A_NOME AS NOME, N2.POSOLOGIA, PC2.DISPENSAR, PC2.UNITARIO, SUM(PC2.QUANTIDADE) AS "
        "QUANTIDADE, SUM(N2.QUANTIDADE) AS QUANTIDADETOTAL FROM PACOTE2 PC2 "
        "INNER JOIN NOTAMED2 N2 ON (N2.A_KITS = PC2.PACOTE) INNER JOIN MATMED M ON (M.CODIGOMM = PC2.CODIGO) "
        "WHERE N2.A_NOTAMED = :P AND N2.SENECESSARIO <> 'S' AND (PC2.A_ATIVO IS NULL OR PC2.A_ATIVO = 'S') "
        "GROUP BY PC2.CODIGO, M.A_NOME, N2.POSOLOGIA, PC2.DISPENSAR, PC2.UNITARIO ORDER BY 2"));
    q.param(QStringLiteral("P")).setValue(prescricao_);
    q.execute();
    // This heading is added directly and not through Secao, so it appears even when the
    // prescription turns section titles off, and also when no item follows.
    linhas_.push_back({Linha::TituloItens, QStringLiteral("Itens individuais a serem dispensados"),
                       QStringLiteral("Quant."), false, false});
    while (q.next()) {
        // The values are read by position: 1 is the name, 2 the dosage, 3 DISPENSAR and 6
        // QUANTIDADETOTAL, the sum of the prescribed quantities. A change in the SELECT order has
        // to be repeated here.
        const ItemIndividual i = TextoItemIndividual(q.value(1).toString(), q.value(2).toString(),
                                                     q.value(3).toString(), q.value(6).toDouble());
        linhas_.push_back({Linha::ItemIndividual, q.value(0).toString() + QStringLiteral("  ") + i.descricao,
                           i.quantidade, false, false});
    }
}

void TFicha_PrescricaoItens::PreencheLinha()
{
    if (atual_ >= linhas_.size())
        return;
    const Linha& l = linhas_[atual_];
    texto_->caption = l.texto;
    quantidade_->caption = l.quantidade;
    const bool negrito = l.tipo == Linha::Secao || l.tipo == Linha::TituloItens;
    // Font and colour are set on ordinary lines too, because the label is reused: otherwise the
    // line after a suspended one would also come out red and struck through. The style flags
    // combine, so a suspended item is Regular with StrikeOut.
    texto_->font = report::font(QStringLiteral("Arial"), 8,
                                (negrito ? report::Bold : report::Regular) | (l.suspenso ? report::StrikeOut : 0));
    texto_->color = l.suspenso ? QColor(Qt::red) : QColor(Qt::black);
}
