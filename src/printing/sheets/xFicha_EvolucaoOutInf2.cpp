/*
 * Prints a discharge report whose texts are gathered from several tables of one attendance.
 * TextosEvolucaoUCI returns them in a map keyed mostly by column name, while the constructor
 * registers each label in Valores and each memo in Textos under the same keys. Prepara joins the
 * two by key, so a new value needs both an entry in the map and a place on the sheet; a key
 * without an entry prints empty. Visualiza and Imprime each run Prepara before the output, and
 * codigocps has to be set before either is called.
 */
#include "printing/sheets/xFicha_EvolucaoOutInf2.h"

#include "printing/documents/xSaidaImpresso.h"
#include "printing/xVoltaEmpresa.h"
#include "core/xRotinasDatas.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Formats a value as "05/03/2024", or "05/03/2024 14:30" with comHora. A null or unreadable date
// gives an empty string, so nothing is printed for it.
QString dataUCI(const QVariant& v, bool comHora = false)
{
    const QDateTime d = v.toDateTime();
    if (!d.isValid())
        return {};
    return d.toString(comHora ? QStringLiteral("dd/MM/yyyy hh:mm") : QStringLiteral("dd/MM/yyyy"));
}

// The latest row (highest INDICE) of an ICU chart table of the attendance.
QVariantMap ultimaLinhaUCI(const char* tabela, int codigocps)
{
    // The table name is put into the text because SQL cannot bind a name as a parameter; the
    // callers pass literals. The attendance code is bound.
    return agenda::Linha(*Dados,
                         QStringLiteral("SELECT FIRST 1 * FROM %1 WHERE CODIGOCPS = :C ORDER BY INDICE DESC")
                             .arg(QLatin1String(tabela)),
                         {{QStringLiteral("C"), codigocps}});
}

}  // namespace WS_UNIDADE
}  // namespace

// The evolution row decides everything: with none of TIPO 2 the map comes back empty and the later
// tables are not read. A missing row in one of those tables only leaves its own texts blank.
QMap<QString, QString> TextosEvolucaoUCI(int codigocps)
{
    namespace d = WS_UNIDADE;
    using modelosdoc::TextoImpresso;
    QMap<QString, QString> t;
    if (!Dados)
        return t;
    // Takes the newest evolution. The plan and the patient are left-joined, so an evolution whose
    // plan or patient row is missing is still printed, with those values empty.
    const QVariantMap ev = agenda::Linha(
        *Dados,
        QStringLiteral("SELECT FIRST 1 E.CODIGOCPS, E.DATAHORA, E.CONTEUDO, C.CONVENIO, CV.A_NOME AS NOMECONVENIO, "
                       "P.A_NOME, P.NASC FROM EVOLUCAOENF E INNER JOIN CPS1 C ON (C.CODIGOCPS = E.CODIGOCPS) "
                       "LEFT JOIN CONVENIO CV ON (CV.CONVENIO = C.CONVENIO) "
                       "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                       "WHERE E.CODIGOCPS = :C AND E.TIPO = 2 ORDER BY E.DATAHORA DESC"),
        {{QStringLiteral("C"), codigocps}});
    if (ev.isEmpty())
        return t;
    const QDateTime quando = ev.value(QStringLiteral("DATAHORA")).toDateTime();
    t.insert(QStringLiteral("CODIGOCPS"), ev.value(QStringLiteral("CODIGOCPS")).toString());
    t.insert(QStringLiteral("A_NOME"), ev.value(QStringLiteral("A_NOME")).toString());
    t.insert(QStringLiteral("NOMECONVENIO"), ev.value(QStringLiteral("NOMECONVENIO")).toString());
    const QDate nasc = ev.value(QStringLiteral("NASC")).toDate();
    t.insert(QStringLiteral("NASC"), d::dataUCI(ev.value(QStringLiteral("NASC"))));
    // The age is the one at the date of the evolution, so a later reprint shows the same number.
    // It stays empty unless both dates are valid.
    t.insert(QStringLiteral("IDADE"),
             nasc.isValid() && quando.isValid() ? QString::number(IdadeAnos(quando.date(), nasc)) : QString());
    t.insert(QStringLiteral("CONTEUDO"), TextoImpresso(ev.value(QStringLiteral("CONTEUDO"))));

    // The earliest bed row dated up to the evolution.
    const QVariantMap leito = agenda::Linha(
        *Dados,
        QStringLiteral("SELECT FIRST 1 I.LEITO, A.A_NOME AS ALA, L.A_NOME AS NOMELEITO FROM INTER4 I "
                       "LEFT JOIN ALAS A ON (A.A_ALA = I.A_ALA) LEFT JOIN LEITOS L ON (L.LEITO = I.LEITO) "
                       "WHERE I.CODIGOINT = :C AND I.DATA <= :D ORDER BY I.DATA, I.DATAFIM, I.HORAFIM"),
        {{QStringLiteral("C"), codigocps}, {QStringLiteral("D"), quando}});
    // Without a bed the key is not inserted, so the field prints blank instead of a lone comma.
    if (leito.value(QStringLiteral("LEITO")).toInt() != 0)
        t.insert(QStringLiteral("ALALEITO"), leito.value(QStringLiteral("ALA")).toString() + QStringLiteral(", ") +
                                                 leito.value(QStringLiteral("NOMELEITO")).toString());

    // The admission is the first one, by lowest INDICE, while the discharge below is the latest,
    // by highest CODIGO.
    const QVariantMap adm = agenda::Linha(
        *Dados, QStringLiteral("SELECT FIRST 1 HISTORICO FROM ADMISSAOMEDICA WHERE CODIGOCPS = :C ORDER BY INDICE"),
        {{QStringLiteral("C"), codigocps}});
    t.insert(QStringLiteral("ADMISSAO"), TextoImpresso(adm.value(QStringLiteral("HISTORICO"))));
    const QVariantMap alta = agenda::Linha(
        *Dados,
        QStringLiteral("SELECT FIRST 1 DIAGNOSTICO, CONDICAO, PLANO FROM ALTA WHERE CODIGOCPS = :C ORDER BY CODIGO DESC"),
        {{QStringLiteral("C"), codigocps}});
    for (const char* c : {"DIAGNOSTICO", "CONDICAO", "PLANO"})
        t.insert(QString::fromLatin1(c), TextoImpresso(alta.value(QString::fromLatin1(c))));

    // Copies columns into the map under their own names. Because tables share one map, a column
    // name occurring in two of them would overwrite the earlier value. With datas, a value of
    // date-time type is printed with its time, and other types go through as text.
    const auto copia = [&t](const QVariantMap& linha, std::initializer_list<const char*> colunas, bool datas = false) {
        for (const char* c : colunas) {
            const QVariant v = linha.value(QString::fromLatin1(c));
            t.insert(QString::fromLatin1(c), datas && v.typeId() == QMetaType::QDateTime ? d::dataUCI(v, true)
                                                                                         : TextoImpresso(v));
        }
    };
    copia(d::ultimaLinhaUCI("CULTURAADM", codigocps), {"TIPO", "COLETA", "AGENTE", "SENSIBILIDADE"});
    const QVariantMap antibiotico = d::ultimaLinhaUCI("ANTIBIOTICOS", codigocps);
    // The antibiotic is handled apart because its two dates share one field. With only a start
    // date the field reads "05/03/2024 / ", and without a row just the slash remains.
    t.insert(QStringLiteral("ANTIBIOTICO"), TextoImpresso(antibiotico.value(QStringLiteral("ANTIBIOTICO"))));
    t.insert(QStringLiteral("DATAINICIOFIM"), d::dataUCI(antibiotico.value(QStringLiteral("DATAINICIO"))) +
                                                   QStringLiteral(" / ") +
                                                   d::dataUCI(antibiotico.value(QStringLiteral("DATAFIM"))));
    copia(d::ultimaLinhaUCI("DROGASCONTINUAS", codigocps), {"DROGA", "ML", "CONCENTRACAO"});
    copia(d::ultimaLinhaUCI("VENTILACAO", codigocps), {"TIPOVENT", "OBS", "MODO", "PEP", "FIO2", "RELACAO", "RAMSEY"});
    // ACENTRAL is both the table and one of its columns. Date-times in these columns are printed
    // with the hour.
    copia(d::ultimaLinhaUCI("ACENTRAL", codigocps),
          {"ACENTRAL", "PAM", "FOLEY", "ENTERAL", "SORENSEN", "TUBOTRAQUEAL", "DRENOABD"}, true);
    return t;
}

TFicha_EvolucaoOutInf2::TFicha_EvolucaoOutInf2()
{
    using report::px;
    title = QStringLiteral("Relatório de Alta");
    page.setPaper(report::Paper::A4);
    // contentWidth() is in report units; dividing by px(1) gives the width in the design units
    // that the positions below use before px converts them.
    const qreal largura = page.contentWidth() / px(1);
    const QFont negrito = report::font(QStringLiteral("Arial"), 8, report::Bold);
    const QFont normal = report::font(QStringLiteral("Arial"), 8);
    // Draws a bold caption and returns the width it took, so that a value can follow it. The width
    // is estimated from the number of characters and not measured: "Nome:" has 5, giving 5 * 4.8 +
    // 6 = 30.
    const auto legenda = [&](report::Band* b, qreal x, qreal y, const QString& texto) {
        report::Label* l = b->addLabel(QRectF(px(x), px(y), px(texto.size() * 4.8 + 6), px(12)), texto);
        l->font = negrito;
        return texto.size() * 4.8 + 6;
    };
    // w covers caption and value together. "Nome:" at 135 takes 30, so the value starts at 165 and
    // has w - 30 left; with a null caption the value gets the whole width. w must therefore exceed
    // the caption's estimated width. The name is the key in Valores, where a second label of the
    // same name would replace the first and leave it unfilled.
    const auto valor = [&](report::Band* b, qreal x, qreal y, qreal w, const char* rotulo, const QString& nome) {
        const qreal lw = rotulo ? legenda(b, x, y, QString::fromUtf8(rotulo)) : 0;
        report::Label* l = b->addLabel(QRectF(px(x + lw), px(y), px(w - lw), px(12)), QString());
        l->font = normal;
        l->name = nome;
        Valores.insert(nome, l);
    };

    report::Band* titulo = addBand(report::BandType::Title, px(100));
    empresa_ = modelosdoc::MontaCabecalhoEmpresa(*titulo, largura);
    Titulo = titulo->addLabel(QRectF(0, px(84), px(largura), px(16)), title);
    Titulo->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    Titulo->alignment = Qt::AlignHCenter;

    report::Band* colunas = addBand(report::BandType::ColumnHeader, px(30));
    valor(colunas, 0, 0, 130, "Prontuário", QStringLiteral("CODIGOCPS"));
    valor(colunas, 135, 0, largura - 135, "Nome:", QStringLiteral("A_NOME"));
    valor(colunas, 0, 14, 200, "Convênio:", QStringLiteral("NOMECONVENIO"));
    valor(colunas, 205, 14, 100, "Nasc:", QStringLiteral("NASC"));
    valor(colunas, 310, 14, 60, "Idade:", QStringLiteral("IDADE"));
    valor(colunas, 375, 14, largura - 375, "Ala/Leito:", QStringLiteral("ALALEITO"));

    // The detail band itself is only 2 high; the content hangs on its child bands.
    report::Band* detalhe = addBand(report::BandType::Detail, px(2));
    const std::pair<const char*, const char*> secoes[] = {{"Admissão:", "ADMISSAO"},
                                                          {"Evolução do Internamento:", "CONTEUDO"},
                                                          {"Suspeita(s) Diagnósticas:", "DIAGNOSTICO"},
                                                          {"Condição da Alta:", "CONDICAO"},
                                                          {"Orientações após Alta:", "PLANO"}};
    for (const auto& s : secoes) {
        // Each section has a child band of its own because its memo grows with the text.
        report::Band* b = detalhe->addChild(px(30));
        legenda(b, 0, 2, QString::fromUtf8(s.first));
        auto* m = b->add<report::Memo>(QRectF(0, px(15), px(largura), px(12)));
        m->autoStretch = true;
        m->font = normal;
        Textos.insert(QString::fromLatin1(s.second), m);
    }

    report::Band* uci = detalhe->addChild(px(200));
    qreal y = 0;
    // A titled table of one row: its column captions over the latest row's values.
    const auto tabela = [&](const QString& tituloTabela, std::initializer_list<std::pair<const char*, const char*>> camposTabela) {
        legenda(uci, 0, y, tituloTabela);
        y += 13;
        const qreal w = largura / qreal(camposTabela.size());
        qreal x = 0;
        for (const auto& [cabecalho, coluna] : camposTabela) {
            legenda(uci, x, y, QString::fromUtf8(cabecalho));
            valor(uci, x, y + 12, w - 4, nullptr, QString::fromLatin1(coluna));
            x += w;
        }
        y += 28;
    };
    tabela(QStringLiteral("Culturas:"),
           {{"Tipo", "TIPO"}, {"Coleta", "COLETA"}, {"Agente", "AGENTE"}, {"Concentração", "SENSIBILIDADE"}});
    tabela(QStringLiteral("Drogas:"), {{"Droga", "DROGA"}, {"ml / h", "ML"}, {"Concentração", "CONCENTRACAO"}});
    legenda(uci, 0, y, QStringLiteral("Antibióticos:"));
    valor(uci, 80, y, 200, nullptr, QStringLiteral("ANTIBIOTICO"));
    valor(uci, 290, y, largura - 290, "Data Início/Fim:", QStringLiteral("DATAINICIOFIM"));
    y += 16;
    legenda(uci, 0, y, QStringLiteral("Ventilação:"));
    valor(uci, 70, y, 120, nullptr, QStringLiteral("TIPOVENT"));
    valor(uci, 195, y, largura - 195, nullptr, QStringLiteral("OBS"));
    y += 13;
    valor(uci, 0, y, 140, "Modo:", QStringLiteral("MODO"));
    valor(uci, 145, y, 90, "PEEP", QStringLiteral("PEP"));
    valor(uci, 240, y, 90, "FiO2", QStringLiteral("FIO2"));
    valor(uci, 335, y, 100, "Relação", QStringLiteral("RELACAO"));
    valor(uci, 440, y, largura - 440, "Ramsey", QStringLiteral("RAMSEY"));
    y += 16;
    legenda(uci, 0, y, QStringLiteral("Outras Informações:"));
    y += 13;
    valor(uci, 0, y, 180, "A. Central:", QStringLiteral("ACENTRAL"));
    valor(uci, 185, y, 120, "P.A.M.:", QStringLiteral("PAM"));
    valor(uci, 310, y, largura - 310, "Foley:", QStringLiteral("FOLEY"));
    y += 13;
    valor(uci, 0, y, 180, "S.Enteral:", QStringLiteral("ENTERAL"));
    valor(uci, 185, y, 160, "Sorensen", QStringLiteral("SORENSEN"));
    valor(uci, 350, y, largura - 350, "Tubo Traqueal", QStringLiteral("TUBOTRAQUEAL"));
    y += 13;
    valor(uci, 0, y, 200, "Dreno Abd", QStringLiteral("DRENOABD"));
    y += 40;
    uci->add<report::Shape>(QRectF(px(largura / 2 - 120), px(y), px(240), px(2)), report::ShapeType::HorizontalLine);
    report::Label* assinatura =
        uci->addLabel(QRectF(px(largura / 2 - 120), px(y + 2), px(240), px(12)), QStringLiteral("Médico Responsável - CRM"));
    assinatura->font = normal;
    assinatura->alignment = Qt::AlignHCenter;
    // Set once y is final; the 16 covers the signature caption, 12 high and 2 below the line.
    uci->height = px(y + 16);

    report::Band* rodape = addBand(report::BandType::PageFooter, px(30));
    rodape_ = modelosdoc::MontaRodapeModelos(*rodape, largura, QStringLiteral("Ficha_EvolucaoOutInf2"));
}

TFicha_EvolucaoOutInf2::~TFicha_EvolucaoOutInf2() = default;

// Fills and renders the sheet completely before it returns. This order matters because volta gives
// the former company back on leaving the method, so the output called afterwards already runs
// under that company.
void TFicha_EvolucaoOutInf2::Prepara()
{
    // The plan's company heads the page; the company current before comes back after.
    impresso::VoltaEmpresa volta(*Dados);
    const QVariant empresa = agenda::Valor(
        *Dados,
        QStringLiteral("SELECT CV.EMPRESA FROM CPS1 C INNER JOIN CONVENIO CV ON (CV.CONVENIO = C.CONVENIO) "
                       "WHERE C.CODIGOCPS = :C"),
        {{QStringLiteral("C"), codigocps}});
    // A missing or zero company leaves the current one at the head of the page.
    if (empresa.toInt() > 0)
        Dados->MudaEmpresa(empresa.toInt());
    const QMap<QString, QString> textos = TextosEvolucaoUCI(codigocps);
    // Walks the sheet's keys and not the map's, so a label whose text is missing is emptied and
    // keeps nothing from an earlier run.
    for (auto it = Valores.begin(); it != Valores.end(); ++it)
        it.value()->caption = textos.value(it.key());
    for (auto it = Textos.begin(); it != Textos.end(); ++it)
        it.value()->lines = QStringList{textos.value(it.key())};
    // The heading can be set by the user's configuration; a blank or missing entry falls back to
    // the default.
    const QString titulo = IniUser ? IniUser->readString(QStringLiteral("Evolucao"), QStringLiteral("Titulo")).trimmed()
                                   : QString();
    Titulo->caption = titulo.isEmpty() ? QStringLiteral("Relatório de Alta") : titulo;
    // Filled only after MudaEmpresa, so that the heading shows the plan's company.
    modelosdoc::PreencheCabecalhoEmpresa(empresa_);
    modelosdoc::PreencheRodapeModelos(rodape_);
    // The texts are already in the labels and memos, so no dataset drives the report.
    setDataSet(nullptr);
    render();
}

void TFicha_EvolucaoOutInf2::Visualiza()
{
    Prepara();
    SaidaImpresso()(*this, false);
}

void TFicha_EvolucaoOutInf2::Imprime()
{
    Prepara();
    // Reset at each print so that a count set earlier on the object does not carry over.
    copies = 1;
    SaidaImpresso()(*this, true);
}
