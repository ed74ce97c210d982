/*
 * Lists the devices of one attendance whose change time has passed and that have no change
 * recorded. The constructor only lays out the bands and hooks callbacks; the data is read by
 * Carrega, which runs from the report's beforePrint. Carrega fills the row cursor behind linhas_
 * and the patient text in titulo_, and the band callbacks then copy both into labels. CODIGOCPS,
 * and Agora if wanted, must therefore be set before printing starts.
 */
#include "inpatient/nursing/prints/xRelControleDispositivo.h"

#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "inpatient/nursing/prints/xLinhasImpressasEnf.h"
#include "inpatient/nursing/prints/xPacienteImpressoEnf.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TRelControleDispositivo::TRelControleDispositivo()
{
    using report::px;
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    title = QStringLiteral("Controle de Dispositivos");
    auto cursor = std::make_unique<LinhasImpressasEnf>();
    // setRows takes ownership of the cursor, so the raw pointer must be taken before the move.
    // linhas_ does not own anything and is valid only while the report keeps that cursor.
    linhas_ = cursor.get();
    setRows(std::move(cursor));
    const qreal w = page.contentWidth();

    Titulo = addBand(report::BandType::Title, px(70));
    Titulo->name = QStringLiteral("Titulo");
    report::Label* t = Titulo->addLabel(QRectF(0, 0, w, px(18)), QStringLiteral("Controle de Dispositivos"));
    t->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    t->alignment = Qt::AlignHCenter;
    report::Label* paciente = Titulo->addLabel(QRectF(0, px(22), w, px(44)), {});
    paciente->name = QStringLiteral("Paciente");
    paciente->wordWrap = true;
    // titulo_ is still empty during construction; reading it here picks up what Carrega wrote.
    Titulo->beforePrint = [this, paciente](report::Band&, bool&) { paciente->caption = titulo_; };

    // The group key is the attendance code, which is why the query sorts by CODIGOCPS first.
    Grupo = addGroup(px(34), [this] { return linhas_->atual().value(QStringLiteral("CODIGOCPS")); });
    Grupo->name = QStringLiteral("Grupo");
    report::Label* atendimento = Grupo->addLabel(QRectF(0, 0, w, px(14)), {});
    atendimento->name = QStringLiteral("Atendimento");
    const std::pair<const char*, qreal> cabecas[] = {{"Data Utilização", 0}, {"Dispositivo", px(130)},
                                                     {"Deve ser Trocado:", px(480)}};
    for (const auto& [texto, x] : cabecas)
        Grupo->addLabel(QRectF(x, px(17), px(200), px(14)), QString::fromUtf8(texto))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    Grupo->beforePrint = [this, atendimento](report::Band&, bool&) {
        atendimento->caption = linhas_->texto(QStringLiteral("CODIGOCPS")) + QStringLiteral(" - ") +
                               linhas_->texto(QStringLiteral("NOMEPAC"));
    };

    Linha = addBand(report::BandType::Detail, px(16));
    Linha->name = QStringLiteral("Linha");
    const std::pair<const char*, qreal> colunas[] = {{"DATA", 0}, {"DISPOSITIVO_DESCR", px(130)}, {"TROCA_PREVISTA", px(480)}};
    QList<std::pair<QString, report::Label*>> labels;
    for (const auto& [campo, x] : colunas) {
        // The device column starts at 130 and is 345 wide, so it ends at 475, just before the due
        // time at 480. A change to one of these numbers has to respect the others, and the heading
        // positions above.
        report::Label* l = Linha->addLabel(QRectF(x, 0, campo == QLatin1String("DISPOSITIVO_DESCR") ? px(345) : px(140), px(14)), {});
        l->name = QString::fromLatin1(campo);
        labels.append({l->name, l});
    }
    // Each label's name doubles as the key of the row value it shows, so the names in colunas must
    // match the keys that Carrega inserts.
    Linha->beforePrint = [this, labels](report::Band&, bool&) {
        for (const auto& [campo, l] : labels)
            l->caption = linhas_->texto(campo);
    };
    RodapeImpressoEnf(*this, QStringLiteral("xRelControleDispositivo"));
    beforePrint = [this](report::Report&, bool&) { Carrega(); };
}

TRelControleDispositivo::~TRelControleDispositivo() = default;

void TRelControleDispositivo::Carrega()
{
    // Clearing first keeps a second run of the same report, such as a preview followed by a print,
    // from listing the rows twice.
    linhas_->linhas.clear();
    db::Database& banco = *Dados->CPS1->database();
    db::Transaction* tr = Dados->CPS1->transaction();
    const QDateTime agora = Agora.isValid() ? Agora : QDateTime::currentDateTime();
    // An interval that is not a plain number of hours has no due moment: the CASE keeps
    // the cast away from it.
    db::Statement q(banco, tr);
    // TROCA is text holding hours. With TROCA '72' and DATA 01/03 08:00 the change is due on 04/03
    // 08:00, and the row appears once AGORA reaches that moment. Text such as 'SN' gives a NULL
    // due time, which the outer comparison drops. The inner SELECT exists so that the computed
    // column can be filtered and sorted by name. The GROUP BY lists each selected column, so it
    // only merges identical rows.
    q.setSql(QStringLiteral(
        "SELECT * FROM (\n"
        "  SELECT CASE WHEN TRIM(D.TROCA) SIMILAR TO '[0-9]{1,9}' THEN\n"
        "           DATEADD(CAST(TRIM(D.TROCA) AS BIGINT) HOUR TO C.DATA) END AS TROCA_PREVISTA,\n"
        "         C.DATA, C.CODIGOCPS, D.DISPOSITIVO AS DISPOSITIVO_DESCR, D.INDICE, D.TROCA\n"
        "  FROM CTRL_DISPOSITIVOS C INNER JOIN DISPOSITIVOS D ON (C.DISPOSITIVO = D.INDICE)\n"
        "  WHERE C.CODIGOCPS = :CODIGOCPS AND C.TROCADO IS NULL) R\n"
        "WHERE R.TROCA_PREVISTA <= :AGORA\n"
        "GROUP BY R.TROCA_PREVISTA, R.DATA, R.CODIGOCPS, R.DISPOSITIVO_DESCR, R.INDICE, R.TROCA\n"
        "ORDER BY R.CODIGOCPS, R.TROCA_PREVISTA"));
    q.param("CODIGOCPS").setValue(CODIGOCPS);
    q.param("AGORA").setValue(agora);
    q.execute();
    QDateTime primeiroUso;
    while (q.next()) {
        QVariantMap l;
        // Dates become text only here, after the database has sorted them; dd/MM/yyyy text would
        // not sort by time.
        l.insert(QStringLiteral("TROCA_PREVISTA"), q.value(0).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        l.insert(QStringLiteral("DATA"), q.value(1).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        l.insert(QStringLiteral("CODIGOCPS"), q.value(2));
        l.insert(QStringLiteral("DISPOSITIVO_DESCR"), q.value(3).toString().trimmed());
        // Keeps the date of use of the first row, which is the device that fell due earliest,
        // because the rows arrive in due order.
        if (!primeiroUso.isValid())
            primeiroUso = q.value(1).toDateTime();
        linhas_->linhas.append(l);
    }
    const PacienteImpressoEnf p = LePacienteImpressoEnf(banco, tr, CODIGOCPS);
    // The query is limited to one attendance, so a single patient read serves the whole list. The
    // name is copied into each row because the group header takes it from the current row.
    for (QVariantMap& l : linhas_->linhas)
        l.insert(QStringLiteral("NOMEPAC"), p.nome);
    // Age and bed are given as of that first row's date of use, or as of the comparison moment
    // when nothing is due. The patient block is thus built even for an empty list.
    const QDateTime referencia = primeiroUso.isValid() ? primeiroUso : agora;
    titulo_ = QStringLiteral("Nome: ") + p.nome + QStringLiteral("   Convenio: ") + p.convenio +
              QStringLiteral("   Nasc: ") + p.nascimento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   ") +
              QString::number(p.codigopac) + QStringLiteral("   MAT/CNS: ") + p.matricula + QStringLiteral("\nMãe: ") +
              p.mae + QStringLiteral("   Idade: ") + QString::number(p.idade(referencia.date())) +
              QStringLiteral("   Ala/Leito: ") + LeitoNoMomento(banco, tr, CODIGOCPS, referencia).texto();
}
