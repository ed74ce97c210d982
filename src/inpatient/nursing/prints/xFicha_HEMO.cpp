/*
 * Lays out and fills the prescription page of one haemodialysis. The constructor builds the bands
 * once and keeps the value labels in two maps: the patient block keyed by caption, the
 * prescription keyed by column name. No data is read until beforePrint runs Carrega, which loads
 * the prescription row, then its author, then the patient with the bed in effect at that row's
 * DATA, and writes the captions. So varcps and indice must be set before printing. The patient
 * reader and the header builder take the connection and the report as arguments, so another report
 * can use them too.
 */
#include "inpatient/nursing/prints/xFicha_HEMO.h"

#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "inpatient/nursing/prints/xPacienteImpressoEnf.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Null becomes empty text, and surrounding blanks are cut so that padded columns neither shift the
// print nor upset comparisons.
QString textoHemo(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The captions of the prescription's values, two to a line, in the sheet's order.
struct LinhaHemo {
    const char* legenda;
    const char* coluna;
};
// The second member names the value label and is its key in Valores. Carrega looks labels up by
// the upper-cased column name of PRESCRICAOHEMOD, so an entry must be spelled in capitals exactly
// as the table spells the column, or its value stays blank.
const LinhaHemo LinhasHemo[] = {
    {"Acesso Vascular:", "ACESSO_VASCULAR"},
    {"Dialisador: ", "DIALISADOR"},
    {"Duração HD:", "DURACAO_HD"},
    {"Temperatura:", "TEMPERATURA"},
    {"Sódio Inicial:", "SODIO_INCIAL"},
    {"Perfil de Sódio:", "PERFIL_SODIO"},
    {"Banho ao basico", "BANHO"},
    {"Bomba Sangue: ", "BOMBA_SANGUE"},
    {"Bomba banho:", "BOMBA_BANHO"},
    {"Heparina: ", "HEPARINA"},
    {"Prime e Devolução", "PRIME_DEVOLUCAO"},
    {"Flush SF 0,9%:", "FLUSH"},
    {"UF TOTAL:", "UE_TOTAL"},
    {"UF Efetiva:", "UF_EFETIVA"},
    {"Hemotransfusão:", "HEMO_TRANSFUSAO"},
    {"Sinais Vitais", "SINAIS_VITAIS"},
    {"Glicemia Capilar:", "GLICEMIA_CAPILAR"},
    {"Peso Pre", "PESO_PRE"},
    {"Condutividade de Osmose", "CONDUTIVIDADE_OSMOSE"},
    {"Desinfecção da Máquina:", "DESINFECCAO_MAQUINA"},
};

// The number of headings sets the column width of the grid: ten headings give a tenth of the page
// width each.
const char* const ColunasGradeHemo[] = {"Hora",    "Glicemia", "PA", "Bomba Sangue",    "Heparina",
                                        "PTM",     "PV",       "Condutividade NA", "UF total", "Infusão SE"};

}  // namespace WS_UNIDADE
}  // namespace

// The comparison is exact after trimming: " 1 " gives "Sim", while an empty text, which is what a
// null column turns into, gives "Não".
QString GestanteHemo(const QString& tipointernaobstr)
{
    return tipointernaobstr.trimmed() == QLatin1String("1") ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// When the attendance has no row, the text fields stay empty and convenio stays 0, but gestante is
// still set to "Não" and the bed is still looked up.
PacienteHemo LePacienteHemo(db::Database& banco, db::Transaction* transacao, int codigocps, const QDateTime& momento)
{
    using WS_UNIDADE::textoHemo;
    PacienteHemo p;
    db::Statement q(banco, transacao);
    q.setSql(QStringLiteral("SELECT P.A_NOME, C.CODIGOCPS, C.A_DATA, P.NASC, C.TIPOINTERNAOBSTR, P.SEXO, C.PESO, C.CONVENIO\n"
                            "FROM CPS1 C INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)\n"
                            "WHERE C.CODIGOCPS = :CODIGOCPS"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    q.execute();
    if (q.next()) {
        // Values are read by their position in the SELECT list, so a column added to the query
        // belongs at its end, or the indexes below must move with it.
        p.nome = textoHemo(q.value(0));
        p.admissao = q.value(2).isNull() ? QString() : q.value(2).toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        p.nasc = q.value(3).isNull() ? QString() : q.value(3).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        p.gestante = GestanteHemo(textoHemo(q.value(4)));
        p.sexo = textoHemo(q.value(5));
        // A null plan becomes 0, which PreencheCabecalhoHemo takes as no plan and so no logo.
        p.convenio = q.value(7).toInt();
    } else {
        p.gestante = GestanteHemo({});
    }
    q.close();
    // The bed of the prescription's moment: the open move when the dialysis is current.
    const LeitoMomento l =
        LeitoNoMomento(banco, transacao, codigocps, momento.isValid() ? momento : QDateTime::currentDateTime());
    // Ward "A" and bed "12" print as "A,12"; without a bed the field stays empty, with no stray
    // comma.
    if (l.encontrado)
        p.leito = l.nomeAla.trimmed() + QLatin1Char(',') + l.nomeLeito.trimmed();
    return p;
}

// Creates the header band and returns the pointers that PreencheCabecalhoHemo writes to later; the
// value labels start out empty.
CabecalhoHemo MontaCabecalhoHemo(report::Report& r)
{
    using report::px;
    const qreal w = r.page.contentWidth();
    CabecalhoHemo c;
    report::Band* b = r.addBand(report::BandType::PageHeader, px(170));
    b->name = QStringLiteral("Cabecalho");
    c.empresa = modelosdoc::MontaCabecalhoEmpresa(*b, 520);
    c.logoPlano = b->add<report::Picture>(QRectF(w - px(90), 0, px(90), px(70)));
    c.logoPlano->stretch = true;
    c.logoPlano->keepRatio = true;
    report::Label* titulo = b->addLabel(QRectF(0, px(82), w, px(18)), QStringLiteral("PRESCRIÇÃO DE HEMODIÁLISE"));
    titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    const struct {
        const char* legenda;
        int coluna, linha;
    } campos[] = {{"NOME:", 0, 0}, {"Admissão:", 2, 0}, {"Leito:", 0, 1},    {"REGISTRO:", 1, 1},
                  {"Sexo:", 2, 1}, {"Nasc:", 0, 2},     {"Gestante:", 1, 2}, {"Peso:", 2, 2}};
    // Fields sit on a grid of three columns and rows 20 px apart. "Peso:" at column 2, row 2
    // starts at two thirds of the width and 146 px down, so its 14 px end at 160, inside the
    // band's 170.
    const qreal terco = w / 3;
    for (const auto& f : campos) {
        const qreal x = terco * f.coluna, y = px(106 + 20 * f.linha);
        const QString legenda = QString::fromUtf8(f.legenda);
        b->addLabel(QRectF(x, y, px(60), px(14)), legenda)->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
        // The name spans two columns, which is why no field is placed at column 1 of row 0.
        const qreal largura = f.coluna == 0 && f.linha == 0 ? 2 * terco - px(62) : terco - px(62);
        report::Label* valor = b->addLabel(QRectF(x + px(62), y, largura, px(14)), {});
        valor->name = legenda;
        // The caption itself is the key, accents and colon included. A caption changed here must
        // be changed in PreencheCabecalhoHemo as well, or its value is skipped there without
        // notice.
        c.valores.insert(legenda, valor);
    }
    return c;
}

void PreencheCabecalhoHemo(CabecalhoHemo& c, const QString& varcps, const PacienteHemo& p)
{
    modelosdoc::PreencheCabecalhoEmpresa(c.empresa);
    // Cleared first, so that a patient without a plan or a stored logo does not show the one from
    // an earlier print.
    c.logoPlano->clear();
    if (p.convenio > 0 && Dados && Dados->CPS1 && Dados->CPS1->database()) {
        // The plan read by its key: the shared plan list stays where it stood.
        db::Statement q(*Dados->CPS1->database(), Dados->CPS1->transaction());
        q.setSql(QStringLiteral("SELECT LOGOMARCA FROM CONVENIO WHERE CONVENIO = :CONVENIO"));
        q.param(QStringLiteral("CONVENIO")).setValue(p.convenio);
        q.execute();
        if (q.next() && !q.value(0).isNull())
            c.logoPlano->loadFromData(q.value(0).toByteArray());
    }
    // "Peso:" is filled with empty text, and "REGISTRO:" shows the attendance key just as the
    // caller supplied it.
    const std::pair<const char*, QString> valores[] = {
        {"NOME:", p.nome},  {"Admissão:", p.admissao}, {"Leito:", p.leito},       {"REGISTRO:", varcps},
        {"Sexo:", p.sexo},  {"Nasc:", p.nasc},         {"Gestante:", p.gestante}, {"Peso:", QString()},
    };
    for (const auto& [legenda, valor] : valores)
        if (report::Label* l = c.valores.value(QString::fromUtf8(legenda)))
            l->caption = valor;
}

// Each section after the prescription hangs as a child band on the one before it, so the chain
// Documento, Grade, Fechamento fixes their order on paper.
TFicha_Hemo::TFicha_Hemo()
{
    namespace d = WS_UNIDADE;
    using report::px;
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    title = QStringLiteral("Prescrição de Hemodiálise");
    Composto.title = title;
    const qreal w = page.contentWidth();
    Cabecalho = MontaCabecalhoHemo(*this);

    report::Band* corpo = addBand(report::BandType::Title, px(40));
    corpo->name = QStringLiteral("Prescricao");
    int n = 0;
    for (const d::LinhaHemo& l : d::LinhasHemo) {
        // Even n goes to the left half and odd n to the right, with a new row for each pair: n = 5
        // gives the right half at 40 px. The product with w is taken before the division by 2, so
        // no integer division spoils x.
        const qreal x = (n % 2) * w / 2, y = px(20 * (n / 2));
        corpo->addLabel(QRectF(x, y, px(150), px(14)), QString::fromUtf8(l.legenda))->font =
            report::font(QStringLiteral("Arial"), 9, report::Bold);
        report::Label* v = corpo->addLabel(QRectF(x + px(152), y, w / 2 - px(154), px(14)), {});
        v->name = QString::fromLatin1(l.coluna);
        Valores.insert(v->name, v);
        ++n;
    }
    // (n + 1) / 2 rounds the row count up, so an odd number of entries keeps its last row clear.
    // The 20 entries give 10 rows and a start at 204 px; 21 would give 224.
    const qreal yObs = px(20 * ((n + 1) / 2) + 4);
    corpo->addLabel(QRectF(0, yObs, w, px(14)), QStringLiteral("OBSERVAÇÃO MÉDICAS"))->font =
        report::font(QStringLiteral("Arial"), 9, report::Bold);
    report::Label* obs = corpo->addLabel(QRectF(0, yObs + px(16), w, px(14)), {});
    obs->name = QStringLiteral("OBSERVACAO");
    obs->wordWrap = true;
    obs->autoStretch = true;
    Valores.insert(obs->name, obs);
    corpo->height = yObs + px(34);

    report::Band* documento = corpo->addChild(px(22));
    documento->name = QStringLiteral("Documento");
    documento->addLabel(QRectF(0, px(4), px(170), px(14)), QStringLiteral("Data/Hora do Documento:"));
    report::Label* data = documento->addLabel(QRectF(px(172), px(4), px(200), px(14)), {});
    data->name = QStringLiteral("DATA");
    // Registered under DATA like the other columns, though Carrega formats this one itself.
    Valores.insert(data->name, data);

    // The monitoring grid, written by hand during the dialysis.
    const int linhasGrade = 12;
    report::Band* grade = documento->addChild(px(18 * (linhasGrade + 1) + 4));
    grade->name = QStringLiteral("Grade");
    const int colunas = int(std::size(d::ColunasGradeHemo));
    const qreal lc = w / colunas;
    // Row 0 holds the headings and rows 1 to 12 are blank, hence the <= and the 13 rows counted in
    // the band's height.
    for (int c = 0; c < colunas; ++c)
        for (int r = 0; r <= linhasGrade; ++r) {
            report::Label* celula = grade->addLabel(QRectF(c * lc, px(18 * r), lc, px(18)),
                                                    r == 0 ? QString::fromUtf8(d::ColunasGradeHemo[c]) : QString());
            celula->frame.setAll(true);
            celula->font = report::font(QStringLiteral("Arial"), 7, r == 0 ? report::Bold : report::Regular);
        }

    report::Band* fecho = grade->addChild(px(90));
    fecho->name = QStringLiteral("Fechamento");
    const char* const fechamento[] = {"Total Infudido:", "UF Total: ", "Balanço Total:", "Peso Pós:"};
    for (int i = 0; i < 4; ++i)
        fecho->addLabel(QRectF((i % 2) * w / 2, px(4 + 20 * (i / 2)), w / 2, px(14)), QString::fromUtf8(fechamento[i]));
    Profissional = fecho->addLabel(QRectF(0, px(66), w, px(14)), {});
    Profissional->name = QStringLiteral("Profissional");
    Profissional->alignment = Qt::AlignHCenter;

    RodapeImpressoEnf(*this, QStringLiteral("Ficha_Hemo"));
    beforePrint = [this](report::Report&, bool& imprime) { Carrega(imprime); };
}

TFicha_Hemo::~TFicha_Hemo() = default;

void TFicha_Hemo::Carrega(bool& imprime)
{
    using WS_UNIDADE::textoHemo;
    db::Database& banco = *Dados->CPS1->database();
    db::Transaction* tr = Dados->CPS1->transaction();
    db::Statement q(banco, tr);
    q.setSql(QStringLiteral("SELECT * FROM PRESCRICAOHEMOD WHERE INDICE = :INDICE"));
    q.param(QStringLiteral("INDICE")).setValue(indice);
    q.execute();
    // Without the prescription row the print is cancelled before any caption is touched.
    if (!q.next()) {
        imprime = false;
        return;
    }
    QDateTime momento;
    QVariant autor;
    const auto& colunas = q.columns();
    // Walks whatever columns SELECT * returns and fills the labels that match by name; columns
    // without a label are ignored. DATA and USER1 are picked out because the bed and the author
    // lookups below depend on them.
    for (int c = 0; c < int(colunas.size()); ++c) {
        const QString nome = colunas[size_t(c)].name.toUpper();
        if (nome == QLatin1String("DATA")) {
            // A null DATA leaves momento invalid, and LePacienteHemo then falls back to the
            // current time for the bed.
            momento = q.value(c).toDateTime();
            if (report::Label* l = Valores.value(nome))
                l->caption = q.value(c).isNull() ? QString() : momento.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        } else if (nome == QLatin1String("USER1")) {
            autor = q.value(c);
        } else if (report::Label* l = Valores.value(nome)) {
            l->caption = textoHemo(q.value(c));
        }
    }
    q.close();

    db::Statement m(banco, tr);
    // USER1 is a user code, not a physician's key, so the name is reached through USUARIOS.MEDICO.
    // A user with no linked physician gives no row and an empty signature line.
    m.setSql(QStringLiteral("SELECT M.A_NOME FROM MEDICOS M INNER JOIN USUARIOS U ON (U.MEDICO = M.A_MEDICOS)\n"
                            "WHERE U.CODIGO = :USER1"));
    m.param(QStringLiteral("USER1")).setValue(autor);
    m.execute();
    Profissional->caption = m.next() ? textoHemo(m.value(0)) : QString();
    m.close();

    // Comes after the row has been read because momento is taken from it. toInt gives 0 when
    // varcps is not a number.
    const PacienteHemo p = LePacienteHemo(banco, tr, varcps.toInt(), momento);
    PreencheCabecalhoHemo(Cabecalho, varcps, p);
}
