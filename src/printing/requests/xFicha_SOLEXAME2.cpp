/*
 * Lays out an exam request sheet with a tear-off stub and prints it from a list of items held in
 * memory. The constructor creates the labels under names, and those names are how the rest of the
 * code reaches them. Prepara reads the attendance and its items, fills the heading and the stub,
 * and ends with preparaVariante; it must succeed before a print, since the print itself queries
 * nothing. During the print needData takes the items one by one, gets their texts from
 * colunasDoItem and breaks the page after a fixed number of items.
 */
#include "printing/requests/xFicha_SOLEXAME2.h"
#include "data/xCorEmpresa.h"

#include <QColor>
#include <QDateTime>

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

// Returns the first row of a query with one parameter, keyed by column name. An empty map means no
// row, which is how Prepara recognises an unknown attendance.
QVariantMap linha(const QString& sql, const char* nome, const QVariant& valor)
{
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(sql);
    st.param(QString::fromLatin1(nome)).setValue(valor);
    st.execute();
    QVariantMap r;
    if (st.next()) {
        // The names are the keys, so two columns of the same name would overwrite one another; a
        // query used here must give such columns an alias.
        for (std::size_t i = 0; i < st.columns().size(); ++i)
            r.insert(st.columns()[i].name, st.value(int(i)));
        st.close();
    }
    return r;
}

// A null value and a column absent from the row both come out as an empty text, so a mistyped name
// shows up only as a blank on the paper.
QString txt(const QVariantMap& r, const char* c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); }

// A null value, or one missing from the row, gives an empty text rather than an invalid date.
QString dia(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Gives an empty text when the company set is absent, closed or empty, so Prepara can fill the
// heading without testing for it each time.
QString campoEmpresa(const char* c)
{
    db::DataSet* e = Dados->Empresas;
    return e && e->active() && !e->isEmpty() ? e->field(QString::fromLatin1(c)).displayText().trimmed() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

// Creates the label through valores_, so that Valor can find it later by `nome`.
report::Label* TFicha_SOLEXAME2::valor(report::Band* b, qreal x, qreal y, qreal w, const char* nome, qreal pontos,
                                       int estilo)
{
    return valores_.cria(*b, x, y, w, nome, pontos, estilo);
}

report::Label* TFicha_SOLEXAME2::Valor(const QString& nome) const
{
    return valores_.busca(nome);
}

TFicha_SOLEXAME2::TFicha_SOLEXAME2()
{
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 8, 10, 8};
    previewMinimizeButton = false;

    // A page header rather than a title band: the patient's data and the column titles are
    // repeated on every page.
    Titulo = addBand(report::BandType::PageHeader, px(150));
    Titulo->name = QStringLiteral("Titulo");
    logo_ = Titulo->add<report::Picture>(QRectF(0, 0, px(80), px(56)));
    logo_->stretch = true;
    logo_->keepRatio = true;
    valor(Titulo, 90, 0, 420, "RAZAOSOCIAL", 11, report::Bold);
    valor(Titulo, 90, 16, 420, "ENDERECOEMPRESA");
    valor(Titulo, 90, 30, 420, "CIDADEEMPRESA");
    valor(Titulo, 520, 0, 180, "TITULO", 11, report::Bold)->caption = QStringLiteral("Solicitação de Exames");
    valor(Titulo, 520, 18, 180, "CODIGOCPS");
    valor(Titulo, 520, 32, 180, "DATAHORA");
    valor(Titulo, 0, 60, 60, "MATRICULA_ROTULO", 8, report::Bold);
    valor(Titulo, 62, 60, 150, "MATRICULA");
    valor(Titulo, 220, 60, 60, "ENTREGA_ROTULO", 8, report::Bold)->caption = QStringLiteral("Entrega");
    valor(Titulo, 282, 60, 100, "DATAENTREGA");
    valor(Titulo, 400, 60, 300, "ATENDENTE");
    valor(Titulo, 0, 74, 450, "PACIENTE");
    valor(Titulo, 460, 74, 120, "IDADE");
    valor(Titulo, 0, 88, 300, "CONVENIO");
    valor(Titulo, 310, 88, 200, "PLANO");
    valor(Titulo, 520, 88, 180, "HORACOLETA")->caption = QStringLiteral("Hora da Coleta: ________");
    valor(Titulo, 0, 102, 70, "SOLICITANTE_ROTULO", 8, report::Bold)->caption = QStringLiteral("Solicitante:");
    valor(Titulo, 72, 102, 300, "SOLICITANTE");
    valor(Titulo, 380, 102, 320, "CONSELHO");
    report::Band* titulos = Titulo;
    // Prepara looks this bar up by its name to give it the company's colour; the grey set here
    // holds when there is none.
    auto* barra = titulos->add<report::Shape>(QRectF(0, px(130), px(700), px(16)));
    barra->name = QStringLiteral("BarraTitulos");
    barra->brush = QColor(Qt::lightGray);
    // These positions are the same as those of the item labels below (2, 40, 120, 470, 505, 600);
    // a column is moved by changing both.
    const std::pair<qreal, const char*> colunas[] = {{2, "Item"},           {40, "Cod. AMB"}, {120, "Descrição"},
                                                     {470, "Qtde"},         {505, "Mat. de Coleta"},
                                                     {600, "Tipo de Exame"}};
    for (auto [x, t] : colunas)
        titulos->addLabel(QRectF(px(x), px(132), px(95), px(13)), QString::fromUtf8(t))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);

    Itens = addBand(report::BandType::Detail, px(16));
    Itens->name = QStringLiteral("SubDetServ");
    // The height is not left to the content: needData sets it for each item.
    Itens->stretch = false;
    valor(Itens, 2, 1, 36, "ITEM");
    valor(Itens, 40, 1, 78, "CODIGO");
    valor(Itens, 120, 1, 348, "DESCRICAO");
    valor(Itens, 470, 1, 32, "QUANTIDADE");
    valor(Itens, 505, 1, 94, "COLETA");
    valor(Itens, 600, 1, 100, "TIPOEXAME");
    // The result labels lie at 17, below the plain band height of 16, and show only when needData
    // raises the band to 32. The ninth starts at 120 + 60 * 8 = 600 and ends at 658, inside the
    // 700 of the sheet.
    for (int i = 0; i < 9; ++i) {
        Resultado[i] = Itens->addLabel(QRectF(px(120 + 60 * i), px(17), px(58), px(13)), QString());
        Resultado[i]->font = report::font(QStringLiteral("Arial"), 8);
    }

    Canhoto = addBand(report::BandType::Summary, px(300));
    Canhoto->name = QStringLiteral("Canhoto");
    // Keeps the stub at the foot of the last page however few items stand above it.
    Canhoto->alignToBottom = true;
    Canhoto->add<report::Shape>(QRectF(0, px(2), px(700), 0.2), report::ShapeType::HorizontalLine);
    valor(Canhoto, 0, 8, 500, "CANHOTO_EMPRESA", 10, report::Bold);
    valor(Canhoto, 0, 24, 500, "CANHOTO_PACIENTE");
    valor(Canhoto, 0, 38, 200, "CANHOTO_DATA");
    valor(Canhoto, 210, 38, 200, "CANHOTO_ENTREGA");
    valor(Canhoto, 520, 8, 180, "CANHOTO_EXAMES", 10, report::Bold);
    valor(Canhoto, 520, 24, 180, "CANHOTO_CODIGO");
    valor(Canhoto, 520, 38, 180, "CANHOTO_ATENCAO", 8, report::Bold)->caption = QStringLiteral("ATENÇÃO");
    valor(Canhoto, 0, 52, 300, "PROCEDENCIA")->caption = QStringLiteral("Procedencia:");
    valor(Canhoto, 0, 66, 700, "CANHOTO_ENDERECO");
    valor(Canhoto, 0, 84, 700, "AUTORIZO")->caption =
        QStringLiteral("Autorizo, o Sr(a) ______________________________________, RG Nº ________________ "
                       "receber os meus exames de apoio diagnóstico realizado neste Hospital.");
    Valor(QStringLiteral("AUTORIZO"))->wordWrap = true;
    // The wrapped sentence needs more than one line. From 84 with a height of 22 it ends at 106,
    // just where the notices begin.
    Valor(QStringLiteral("AUTORIZO"))->geometry.setHeight(px(22));
    const char* aviso[] = {
        "Horário de atendimento: De segunda a sexta-feira das 06:30h às 12:00h e das 14:00 às 17:00h.",
        "Horário de entrega de amostras (fezes e urina): De segunda a sexta-feira 06:30h às 09:00h. Horário de entrega "
        "de resultados: De segunda a sexta-feira das 10:00h às 11:30h e das 14:00h às 16:30h.",
        "ATENÇÃO: Embora seja rara, a ocorrência de hematomas ou flebites no local da coleta pode acontecer. Os "
        "mesmos não possuem maiores consequências, e podem ser tratados com o uso de compressas de gelo no local da "
        "punção.",
        "Caso haja aumentos dos sintomas, procure um médico.",
        "Os resultados apenas serão entregues mediante comprovante, documento de identidade ou carteira de "
        "habilitação com foto.",
        "Não será permitida a entrega dos resultados sem a documentação necessária ou para menores de 18 anos.",
    };
    // Six notices of 22, one every 24, bring y from 106 to 250. The signature line then falls at
    // 270 and its text at 272, inside the band's 300; another notice would push both down by 24.
    qreal y = 106;
    int n = 0;
    for (const char* a : aviso) {
        auto* l = Canhoto->addLabel(QRectF(0, px(y), px(700), px(22)), QString::fromUtf8(a));
        l->name = QStringLiteral("AVISO%1").arg(++n);
        // addLabel alone does not enter the label in valores_, so it is registered here to be
        // found as AVISO1 to AVISO6.
        valores_.guarda(l);
        l->font = report::font(QStringLiteral("Arial"), 6);
        l->wordWrap = true;
        y += 24;
    }
    Canhoto->add<report::Shape>(QRectF(px(200), px(y + 20), px(300), 0.2), report::ShapeType::HorizontalLine);
    valor(Canhoto, 200, y + 22, 300, "ASSINATURA")->caption = QStringLiteral("Assinatura do Paciente");
    Valor(QStringLiteral("ASSINATURA"))->alignment = Qt::AlignHCenter;

    beforePrint = [this](report::Report&, bool&) {
        // Every run numbers from the first item again.
        proximo_ = 0;
        impressas_.clear();
    };
    onStartPage = [this](report::Report&) { naPagina_ = 0; };
    // Called for one item at a time: true prints the band with the captions just set, false ends
    // the items. An empty list ends at once.
    needData = [this](report::Report&) {
        if (proximo_ >= itens_.size())
            return false;
        // onStartPage sets the count back to zero for the new page, so the increment has to come
        // after the break; the first item there then counts as 1. The limit is in items, whatever
        // their height.
        if (naPagina_ == kLinhasPorPagina)
            newPage();
        ++naPagina_;
        const solexame::ItemSolicitado& i = itens_[proximo_++];
        // With campos_ on, nine entries are read from this list below, so CamposResultado must
        // supply nine, blank where an exam has no field.
        const QStringList campos = campos_ ? solexame::CamposResultado(i.codigo()) : QStringList();
        bool temCampos = false;
        for (int k = 0; k < 9; ++k) {
            Resultado[k]->enabled = campos_;
            Resultado[k]->caption = campos_ ? campos[k] : QString();
            temCampos = temCampos || !Resultado[k]->caption.isEmpty();
        }
        // An item with at least one result title takes two lines, 32; a list of blanks keeps it at
        // 16.
        Itens->height = report::px(temCampos ? 32 : 16);
        // proximo_ has already moved on, so it is the item's number counted from 1: the item at
        // index 0 prints as 1.
        const QStringList linha = colunasDoItem(i, int(proximo_));
        const char* nomes[] = {"ITEM", "CODIGO", "DESCRICAO", "QUANTIDADE", "COLETA", "TIPOEXAME", "VALOR"};
        // The names pair with colunasDoItem's texts by position. That method gives six here, so
        // the loop stops before VALOR; a name without a label is passed over.
        for (int k = 0; k < 7 && k < linha.size(); ++k)
            if (report::Label* l = Valor(QString::fromLatin1(nomes[k])))
                l->caption = linha[k];
        // Only the output run is recorded, not the counting one: the item's columns, followed by
        // the result titles when those are on.
        if (!counting())
            impressas_.push_back(linha + (campos_ ? campos : QStringList()));
        return true;
    };
}

TFicha_SOLEXAME2::~TFicha_SOLEXAME2() = default;

// The order of the returned texts is fixed by the list of names in needData; a text added in the
// middle would shift the later ones to the wrong labels.
QStringList TFicha_SOLEXAME2::colunasDoItem(const solexame::ItemSolicitado& i, int numero) const
{
    QString descricao = i.nome;
    if (!NaoExibirProfnoProc && !i.medico.isEmpty())
        descricao += QStringLiteral(", ") + i.medico;
    return {QString::number(numero), i.codigo(), descricao, QString::number(i.quantidade), i.coleta,
            solexame::RotuloTipoExame(i.tipo, i.tipoproc)};
}

bool TFicha_SOLEXAME2::Prepara(int codigocps, const solexame::FiltroItens& filtro)
{
    namespace d = WS_UNIDADE;
    // The plan's name gets the alias NOMECONVENIO because the patient's A_NOME already uses that
    // key in the map. The LEFT JOINs keep an attendance whose patient or plan is not found; those
    // texts are then blank.
    const QVariantMap c = d::linha(
        QStringLiteral("SELECT C.CODIGOCPS, C.CODIGOPAC, C.A_DATAFAT, C.A_HORA, C.MATRICULA, C.SOLTIPO, C.SOLCNPJ, "
                       "C.SOLCREMEB, C.UFCREMEBSOL, C.DATAENTREGA, C.CODIGOPLA, C.OBSLAB, P.A_NOME, P.NASC, V.A_NOME AS NOMECONVENIO, "
                       "V.FROMCONVENIO "
                       "FROM CPS1 C LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                       "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO) WHERE C.CODIGOCPS = :CODIGOCPS"),
        "CODIGOCPS", codigocps);
    // Leaves before anything is changed: the items and captions of an earlier Prepara are still in
    // place after false.
    if (c.isEmpty())
        return false;
    filtro_ = filtro;
    itens_ = solexame::ItensSolicitados(codigocps, filtro);
    NaoExibirProfnoProc = ParametroSimExato("NaoExibirProfFichaSolExame");
    campos_ = ParametroSimExato("imprimiVarnaSolExa");
    // The label is used without a test, so a name given here must be one the constructor creates.
    const auto poe = [this](const char* nome, const QString& t) { Valor(QString::fromLatin1(nome))->caption = t; };

    poe("RAZAOSOCIAL", d::campoEmpresa("RAZAOSOCIAL"));
    poe("ENDERECOEMPRESA", d::campoEmpresa("ENDERECO") + QStringLiteral(", ") + d::campoEmpresa("BAIRRO"));
    poe("CIDADEEMPRESA", d::campoEmpresa("CIDADE") + QLatin1Char('/') + d::campoEmpresa("UF") +
                             QStringLiteral("  CNPJ: ") + d::campoEmpresa("CNPJ") + QStringLiteral("  Tel: ") +
                             d::campoEmpresa("TELEFONE"));
    // Cleared first, so an earlier logo does not stay when there is no company record to load
    // from.
    logo_->clear();
    if (Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        logo_->loadFromData(Dados->Empresas->field(QStringLiteral("LOGO")).value().toByteArray());
    // The bar keeps its colour when the company's colour is not a number.
    if (const auto cor = LeCorDaEmpresa("CORRELATORIO").cor)
        static_cast<report::Shape*>(Titulo->control(QStringLiteral("BarraTitulos")))->brush = *cor;

    // Company kind "3" shows the patient's record number in place of the member number, hides the
    // delivery and requester labels, and changes the stub's heading.
    const bool sus = d::campoEmpresa("TIPOEMPRESA") == QLatin1String("3");
    poe("MATRICULA_ROTULO", sus ? QStringLiteral("Prontuário:") : QStringLiteral("Matricula:"));
    poe("MATRICULA", sus ? d::txt(c, "CODIGOPAC") : d::txt(c, "MATRICULA"));
    poe("CODIGOCPS", QStringLiteral("Atendimento: ") + d::txt(c, "CODIGOCPS"));
    poe("DATAHORA", d::dia(c.value(QStringLiteral("A_DATAFAT"))) + QLatin1Char(' ') +
                        (c.value(QStringLiteral("A_HORA")).isNull()
                             ? QString()
                             : c.value(QStringLiteral("A_HORA")).toDateTime().time().toString(QStringLiteral("hh:mm"))));
    // The delivery date in this form only: the shared field keeps its own format.
    const QString entrega = d::dia(c.value(QStringLiteral("DATAENTREGA")));
    poe("DATAENTREGA", entrega);
    poe("PACIENTE", d::txt(c, "CODIGOPAC") + QLatin1Char('-') + d::txt(c, "A_NOME"));
    const QVariant nasc = c.value(QStringLiteral("NASC"));
    // The age is reckoned at the attendance's date, not today. The word "Idade" is part of the
    // text, so without a birth date the whole label is blank.
    poe("IDADE", nasc.isNull() ? QString()
                               : QStringLiteral("Idade: ") +
                                     IdadeAbreviada(c.value(QStringLiteral("A_DATAFAT")).toDateTime().date(),
                                                    nasc.toDateTime().date()));
    poe("CONVENIO", d::txt(c, "NOMECONVENIO"));
    QString atendente;
    if (Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()) {
        // The nickname comes first; one made only of blanks is trimmed to nothing and gives way to
        // the full name.
        atendente = Dados->Vendedor->field(QStringLiteral("APELIDO")).asString().trimmed();
        if (atendente.isEmpty())
            atendente = Dados->Vendedor->field(QStringLiteral("A_NOME")).asString().trimmed();
    }
    poe("ATENDENTE", QStringLiteral("Atendente: ") + atendente);
    poe("CONSELHO", d::txt(c, "SOLCNPJ") + QLatin1Char('/') + d::txt(c, "SOLCREMEB") + QLatin1Char('/') +
                        solexame::ConselhoSolicitante(d::txt(c, "SOLTIPO")));
    QString solicitante;
    {
        db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        st.setSql(QStringLiteral("SELECT NOME FROM MEDICOSOLICITANTE WHERE CRM = :CRM AND UF = :UF"));
        st.param(QStringLiteral("CRM")).setValue(d::txt(c, "SOLCREMEB"));
        st.param(QStringLiteral("UF")).setValue(d::txt(c, "UFCREMEBSOL"));
        st.execute();
        // Only the first match is used, and without one the name stays empty. The inner block ends
        // the statement before the captions are filled further.
        if (st.next()) {
            solicitante = st.value(0).toString().trimmed();
            st.close();
        }
    }
    poe("SOLICITANTE", solicitante);
    // Written for both cases, so that a form prepared again for another company kind shows these
    // labels once more. Their captions are filled either way.
    for (const char* n : {"ENTREGA_ROTULO", "DATAENTREGA", "SOLICITANTE_ROTULO", "SOLICITANTE", "CONSELHO",
                          "CANHOTO_ENTREGA"})
        Valor(QString::fromLatin1(n))->enabled = !sus;
    // This label is emptied instead of disabled, so its text must be put back here for the other
    // company kinds.
    poe("PROCEDENCIA", sus ? QString() : QStringLiteral("Procedencia:"));

    poe("CANHOTO_EMPRESA", d::campoEmpresa("RAZAOSOCIAL"));
    poe("CANHOTO_PACIENTE", QStringLiteral("Paciente: ") + d::txt(c, "CODIGOPAC") + QLatin1Char(' ') + d::txt(c, "A_NOME"));
    poe("CANHOTO_DATA", QStringLiteral("Data: ") + d::dia(c.value(QStringLiteral("A_DATAFAT"))));
    poe("CANHOTO_ENTREGA", QStringLiteral("Entrega: ") + entrega);
    poe("CANHOTO_EXAMES", sus ? QStringLiteral("Atendimento") : QStringLiteral("EXAMES"));
    poe("CANHOTO_CODIGO", d::txt(c, "CODIGOCPS"));
    poe("CANHOTO_ENDERECO", d::campoEmpresa("ENDERECO") + QStringLiteral(", ") + d::campoEmpresa("BAIRRO") +
                                QStringLiteral(", ") + d::campoEmpresa("CIDADE") + QLatin1Char('/') +
                                d::campoEmpresa("UF"));
    // Comes last, so what it sets prevails over the captions above. It receives the whole row,
    // including OBSLAB, CODIGOPLA and FROMCONVENIO, which this method reads but does not print;
    // the PLANO label has not been filled by this point either.
    preparaVariante(c);
    return true;
}
