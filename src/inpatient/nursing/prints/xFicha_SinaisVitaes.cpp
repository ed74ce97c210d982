/*
 * Lays out and fills a landscape print whose header, row and total columns take their positions
 * from one table of widths. The constructor only builds bands and hooks; the data is read when the
 * report's beforePrint runs Carrega, so Define has to set the selection first. Carrega turns the
 * query into maps held by linhas_ and sums the printed ones into the x_ totals, while xBalanco
 * runs over a wider set of records. The bands read those members as they print, and PreencheLinha
 * leaves each row's running balance in acumuladoPagina_ for the column header.
 */
#include "inpatient/nursing/prints/xFicha_SinaisVitaes.h"

#include <QLocale>

#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/nursing/prints/xLinhasImpressasEnf.h"
#include "inpatient/nursing/prints/xPacienteImpressoEnf.h"
#include "inpatient/nursing/xBalancoHidrico.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "inpatient/nursing/xLinhaConsultaEnf.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The columns of a row: field, title, width in pixels.
struct ColunaSinais {
    // Serves as map key, label name and lookup key at once, so it must match a query column or a
    // key that Carrega inserts; otherwise the cell prints empty.
    const char* campo;
    const char* titulo;
    int largura;
};
// Columns stand side by side in this order, and the widths add up to 710, the x where the
// signature begins. The group titles in the constructor carry their own fixed widths that depend
// on these: GANHOS is 34+34+32+40 = 140 and PERDAS is 34+30+40+30 = 134, so a changed width has to
// be carried there too.
constexpr ColunaSinais kColunasSinais[] = {
    {"HORA", "Hora", 62},      {"TEMPERATURA", "T", 30}, {"FR", "FR", 26},        {"FC", "FC", 28},
    {"PAS", "PAS", 28},        {"PAD", "PAD", 28},       {"PAM", "PAM", 28},      {"PIC", "PIC", 26},
    {"SO2", "SO2", 26},        {"GLICEMIA", "GLIC.", 32}, {"DOR", "DOR", 26},     {"VO", "VO", 34},
    {"IV", "IV", 34},          {"MED", "MED", 32},       {"SANGUE", "SANGUE", 40}, {"DIURESE", "DIUR", 34},
    {"GI", "GI", 30},          {"DRENOS", "DRENOS", 40}, {"HEMODIALISE", "HD*", 30}, {"BALANCO", "Balanço", 46},
    {"ACUMUL", "Acumul.", 50},
};

// Groups thousands with a dot, for the totals and the carried balance. Row cells do not pass
// through here: a balance of 12500 prints as "12500" in its row and as "12.500" in the header.
QString numeroSinais(qint64 v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v);
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_SinaisVitaes::TFicha_SinaisVitaes()
{
    using namespace WS_UNIDADE;
    using report::px;
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {8, 8, 8, 8};
    title = QStringLiteral("CONTROLE DOS DADOS VITAIS");
    auto cursor = std::make_unique<LinhasImpressasEnf>();
    // The plain pointer is taken before the move, because afterwards `cursor` no longer holds the
    // object. The report keeps the rows; linhas_ only refers to them and must not be deleted here.
    linhas_ = cursor.get();
    setRows(std::move(cursor));
    // Read after paper, orientation and margins are set, since the usable width depends on them.
    const qreal w = page.contentWidth();

    Cabecalho = addBand(report::BandType::PageHeader, px(110));
    Cabecalho->name = QStringLiteral("Cabecalho");
    report::Label* titulo = Cabecalho->addLabel(QRectF(0, 0, w, px(18)), QStringLiteral("CONTROLE DOS DADOS VITAIS"));
    titulo->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    report::Label* periodo = Cabecalho->addLabel(QRectF(0, px(20), w, px(14)), {});
    periodo->name = QStringLiteral("Periodo");
    report::Label* paciente = Cabecalho->addLabel(QRectF(0, px(36), w, px(28)), {});
    paciente->name = QStringLiteral("Paciente");
    paciente->wordWrap = true;
    // Group titles over the columns, then the columns.
    qreal x = 0;
    // Remembers the x of each column by field name, so a group title can be placed over its first
    // column without repeating the sums.
    QList<std::pair<QString, qreal>> posicoes;
    for (const ColunaSinais& c : kColunasSinais) {
        posicoes.append({QString::fromLatin1(c.campo), x});
        report::Label* l = Cabecalho->addLabel(QRectF(x, px(92), px(c.largura), px(14)), QString::fromUtf8(c.titulo));
        l->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
        x += px(c.largura);
    }
    // Puts a title over the column named `de`. A name that is not in the table adds no label at
    // all.
    const auto grupo = [&](const QString& texto, const char* de, qreal largura) {
        for (const auto& [campo, pos] : posicoes)
            if (campo == QLatin1String(de))
                Cabecalho->addLabel(QRectF(pos, px(76), largura, px(14)), texto)->font =
                    report::font(QStringLiteral("Arial"), 7, report::Bold);
    };
    grupo(QStringLiteral("SINAIS VITAIS"), "TEMPERATURA", px(280));
    grupo(QStringLiteral("GANHOS"), "VO", px(140));
    grupo(QStringLiteral("PERDAS"), "DIURESE", px(134));
    // The signature takes what is left of the width after the last column.
    Cabecalho->addLabel(QRectF(x, px(92), w - x, px(14)), QStringLiteral("Assinatura"))->font =
        report::font(QStringLiteral("Arial"), 7, report::Bold);
    // The captions are composed as the band prints, because the page number changes and the
    // patient and bed texts exist only after Carrega has run.
    Cabecalho->beforePrint = [this, periodo, paciente](report::Band&, bool&) {
        periodo->caption = QStringLiteral("Data: de ") + w_DataInicial + QStringLiteral(" até ") + w_DataFinal +
                           QStringLiteral("   Página ") + QString::number(pageNumber());
        paciente->caption = cabecalhoPaciente_ + QStringLiteral("   Ala/Leito: ") + leito_;
    };

    Anterior = addBand(report::BandType::ColumnHeader, px(16));
    Anterior->name = QStringLiteral("Anterior");
    report::Label* anterior = Anterior->addLabel(QRectF(0, 0, w, px(14)), {});
    anterior->name = QStringLiteral("BHAnterior");
    // Shows the balance before the period until a row has been filled, and from then on the
    // accumulated balance of the last row filled. With 200 carried in and a last row at 450, the
    // next header reads 450.
    Anterior->beforePrint = [this, anterior](report::Band&, bool&) {
        anterior->caption = QStringLiteral("BH Acumulado Anterior: ") + numeroSinais(acumuladoPagina_);
    };

    Linha = addBand(report::BandType::Detail, px(18));
    Linha->name = QStringLiteral("Linha");
    x = 0;
    // Same walk over the table as in the header, so cells line up under their titles. The label
    // name is how PreencheLinha finds the cell again.
    for (const ColunaSinais& c : kColunasSinais) {
        report::Label* l = Linha->addLabel(QRectF(x, 0, px(c.largura), px(14)), {});
        l->name = QString::fromLatin1(c.campo);
        l->font = report::font(QStringLiteral("Arial"), 7);
        x += px(c.largura);
    }
    auto* assinatura = Linha->add<report::Picture>(QRectF(x, 0, px(70), px(16)));
    assinatura->name = QStringLiteral("Assinatura");
    assinatura->stretch = assinatura->keepRatio = true;
    // Lies below the 18 px of the row itself and is visible only when PreencheLinha makes the band
    // taller.
    report::Label* drenos = Linha->addLabel(QRectF(0, px(18), w, px(24)), {});
    drenos->name = QStringLiteral("TextoDrenos");
    drenos->wordWrap = true;
    drenos->font = report::font(QStringLiteral("Arial"), 7);
    Linha->beforePrint = [this](report::Band& b, bool& imprime) { PreencheLinha(b, imprime); };

    Drogas = Linha->addChild(px(14));
    Drogas->name = QStringLiteral("Drogas");
    report::Label* drogas = Drogas->addLabel(QRectF(0, 0, w, px(14)), {});
    drogas->name = QStringLiteral("TextoDrogas");
    drogas->font = report::font(QStringLiteral("Arial"), 7);
    // The child band is skipped for a record without drug text, so it leaves no blank line.
    Drogas->beforePrint = [this, drogas](report::Band&, bool& imprime) {
        drogas->caption = linhas_->texto(QStringLiteral("TEXTODROGAS"));
        imprime = !drogas->caption.isEmpty();
    };

    Total = addBand(report::BandType::Summary, px(18));
    Total->name = QStringLiteral("Total");
    Total->addLabel(QRectF(0, 0, px(62), px(14)), QStringLiteral("Total:"));
    x = 0;
    // Maps a field to its total label; the hook below captures a copy, which shares the pointers
    // to the labels the band holds.
    QHash<QString, report::Label*> totais;
    for (const ColunaSinais& c : kColunasSinais) {
        const QString campo = QString::fromLatin1(c.campo);
        // These names and the ones in `valores` below must stay the same set: the hook looks each
        // one up and dereferences the result, and a missing key would give a null label.
        if (QStringList{"VO", "IV", "MED", "SANGUE", "DIURESE", "GI", "DRENOS", "HEMODIALISE", "BALANCO"}.contains(campo)) {
            report::Label* l = Total->addLabel(QRectF(x, 0, px(c.largura), px(14)), {});
            l->name = QStringLiteral("Total") + campo;
            l->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
            totais.insert(campo, l);
        }
        // Advances for columns without a total as well, which keeps the totals under their own
        // columns.
        x += px(c.largura);
    }
    Total->beforePrint = [this, totais](report::Band&, bool&) {
        // Points at the members instead of copying them at construction, so the sums of the
        // current run are printed.
        const std::pair<const char*, qint64*> valores[] = {
            {"VO", &x_VO},      {"IV", &x_IV}, {"MED", &x_Med},      {"SANGUE", &x_Sangue},       {"DIURESE", &x_Diur},
            {"GI", &x_Gi},      {"DRENOS", &x_Dreno}, {"HEMODIALISE", &x_HD}, {"BALANCO", &x_TotalBalanco}};
        for (const auto& [campo, valor] : valores)
            totais.value(QString::fromLatin1(campo))->caption = numeroSinais(*valor);
    };

    Rodape = RodapeImpressoEnf(*this, QStringLiteral("Ficha_SinaisVitais"));
    beforePrint = [this](report::Report&, bool&) { Carrega(); };
}

TFicha_SinaisVitaes::~TFicha_SinaisVitaes() = default;

// Only stores the selection; nothing is read until the report prints. Call it before each preview
// or print.
void TFicha_SinaisVitaes::Define(int codigocps, const QDateTime& inicio, const QDateTime& fim, int usuario)
{
    CODIGOCPS = codigocps;
    DATAINICIAL = inicio;
    DATAFINAL = fim;
    Usuario = usuario;
    w_DataInicial = inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    w_DataFinal = fim.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Reads the data for one run in date order, keeping three results apart: the balance before the
// period, the rows to print with their running balance, and the column totals of those rows.
void TFicha_SinaisVitaes::Carrega()
{
    // The same report object can be printed again with another selection, so sums, rows and texts
    // left from an earlier run have to go first.
    xBalanco = x_VO = x_IV = x_Med = x_Sangue = x_Diur = x_Gi = x_Dreno = x_HD = x_TotalBalanco = 0;
    anterior_ = 0;
    linhas_->linhas.clear();
    leito_.clear();
    cabecalhoPaciente_.clear();
    QString rodape = QStringLiteral("N");
    BuscaParametro(QStringLiteral("NaoExibirRodapeEvol"), rodape);
    // Assigned on each run, so a footer hidden earlier comes back when the parameter changes. Only
    // "S", after trimming, hides it.
    Rodape->enabled = rodape.trimmed() != QLatin1String("S");

    db::Database& banco = *Dados->CPS1->database();
    db::Transaction* t = Dados->CPS1->transaction();
    db::Statement q(banco, t);
    // The start of the period is deliberately absent from the conditions: earlier records, from
    // A_DATAFAT on, are needed for the carried balance. A null A_DATAFAT makes the comparison
    // unknown and selects nothing. The left join keeps records without a matching user, with
    // MEDICOUSUARIO null. The running balance relies on the date order, with EVOLUCAO settling
    // equal times.
    q.setSql(QStringLiteral(
        "SELECT E.*, (SELECT SUM(M.QUANTIDADE) FROM MEDICAMENTOBALANCO M WHERE M.NUMERO = E.EVOLUCAO) AS DROGASBALANCO,\n"
        "U.MEDICO AS MEDICOUSUARIO\n"
        "FROM EVOLUCAOENF E INNER JOIN CPS1 C ON (C.CODIGOCPS = E.CODIGOCPS)\n"
        "LEFT JOIN USUARIOS U ON (U.CODIGO = E.USER1)\n"
        "WHERE E.CODIGOCPS = :CODIGOCPS AND E.TIPO = '7' AND E.DATAHORA >= C.A_DATAFAT\n"
        "AND E.CONTEUDO = 'SINAIS VITAIS' AND E.DATAHORA <= :DATAFINAL\n"
        "ORDER BY E.DATAHORA, E.EVOLUCAO"));
    q.param("CODIGOCPS").setValue(CODIGOCPS);
    q.param("DATAFINAL").setValue(DATAFINAL);
    q.execute();
    QDateTime primeiro;
    while (q.next()) {
        QVariantMap l = LinhaConsultaEnf(q);
        const QDateTime datahora = l.value(QStringLiteral("DATAHORA")).toDateTime();
        if (!primeiro.isValid())
            primeiro = datahora;
        // Worked out before IV and DRENOS are overwritten in the map below, so the amounts come
        // from the record as it was read.
        const ValoresBalanco v = ValoresDaLinha(l);
        // Records before the period, and in it those of other authors when one was
        // chosen, still count in the running balance.
        xBalanco += v.balanco();
        // Keeps the last balance reached before the start. Records of +300 and -100 leave 200
        // here, and a first printed record of +50 then shows 250 as accumulated. A record exactly
        // at the start belongs to the period.
        if (datahora < DATAINICIAL) {
            anterior_ = xBalanco;
            continue;
        }
        // Comes after the balance was added, so ACUMUL can move by more than the printed BALANCO
        // when another author's record lies between two rows.
        if (Usuario > 0 && l.value(QStringLiteral("USER1")).toInt() != Usuario)
            continue;
        l.insert(QStringLiteral("HORA"), datahora.toString(QStringLiteral("dd/MM hh:mm")));
        // Replaces the stored IV with the figure that includes the drugs, the same one added to
        // x_IV, so the column and its total agree.
        l.insert(QStringLiteral("IV"), v.ivComDrogas());
        l.insert(QStringLiteral("DRENOS"), v.drenos);
        l.insert(QStringLiteral("BALANCO"), v.balanco());
        l.insert(QStringLiteral("ACUMUL"), xBalanco);
        l.insert(QStringLiteral("TEXTODRENOS"), TextoDrenosBalanco(l));
        linhas_->linhas.append(l);
        x_VO += v.vo;
        x_IV += v.ivComDrogas();
        x_Med += v.med;
        x_Sangue += v.sangue;
        x_Diur += v.diurese;
        x_Gi += v.gi;
        x_Dreno += v.drenos;
        x_HD += v.hemodialise;
        // Adds printed rows only, unlike xBalanco. It therefore equals the last ACUMUL minus the
        // carried balance only when no author was filtered out.
        x_TotalBalanco += v.balanco();
    }
    // Runs after the main cursor has been read through, and asks for the drugs of the rows kept,
    // not of those skipped above.
    for (QVariantMap& l : linhas_->linhas)
        l.insert(QStringLiteral("TEXTODROGAS"), TextoDrogasBalanco(banco, t, l.value(QStringLiteral("EVOLUCAO")).toInt()));
    // Starting value for the column header, before PreencheLinha replaces it with the balance of a
    // row.
    acumuladoPagina_ = anterior_;

    const PacienteImpressoEnf p = LePacienteImpressoEnf(banco, t, CODIGOCPS);
    // Age and bed refer to the first record read, which may lie before the period; the start of
    // the period stands in when the query gave no record.
    const QDate referencia = primeiro.isValid() ? primeiro.date() : DATAINICIAL.date();
    cabecalhoPaciente_ = QStringLiteral("Nome: ") + p.nome + QStringLiteral("   Idade: ") +
                         QString::number(p.idade(referencia)) + QStringLiteral("   Nasc: ") +
                         p.nascimento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   Convênio: ") +
                         p.convenio + QStringLiteral("   Prontuário ") + QString::number(CODIGOCPS) +
                         QStringLiteral("\nInternado em : ") + p.internacao.toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral("   Mãe: ") + p.mae;
    leito_ = LeitoNoMomento(banco, t, CODIGOCPS, primeiro.isValid() ? primeiro : DATAINICIAL).texto();
}

// Fills the row band from the current map just before it prints. It leaves the print flag alone,
// so each row kept by Carrega is printed.
void TFicha_SinaisVitaes::PreencheLinha(report::Band& b, bool&)
{
    using namespace WS_UNIDADE;
    // Fields missing from the map become empty text through QVariant, so cells of an earlier row
    // never linger.
    const QVariantMap l = linhas_->atual();
    for (const ColunaSinais& c : kColunasSinais)
        if (auto* label = dynamic_cast<report::Label*>(b.control(QString::fromLatin1(c.campo))))
            label->caption = l.value(QString::fromLatin1(c.campo)).toString();
    const QString drenos = l.value(QStringLiteral("TEXTODRENOS")).toString();
    static_cast<report::Label*>(b.control(QStringLiteral("TextoDrenos")))->caption = drenos;
    // 44 px hold the 18 px row plus the 24 px drains text with a little space; without drains the
    // row shrinks back, which is needed because the same band object serves each row.
    b.height = drenos.isEmpty() ? report::px(18) : report::px(44);
    acumuladoPagina_ = l.value(QStringLiteral("ACUMUL")).toLongLong();
    // A null user or doctor reads as 0, which leads to an empty image and the framed box.
    const int medico = l.value(QStringLiteral("MEDICOUSUARIO")).toInt();
    auto* assinatura = static_cast<report::Picture*>(b.control(QStringLiteral("Assinatura")));
    assinatura->image = medico > 0 && SGBD ? ImagemAssinaturaOuRubrica(SGBD->Imagens, SGBD->TransImagens, medico) : QImage();
    // Without the author's initials an empty box keeps the place for a hand signature.
    assinatura->frame.setAll(assinatura->image.isNull());
}
