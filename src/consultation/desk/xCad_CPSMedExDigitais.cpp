// "Ex. Digitais": the digital exam images of the attendance in the image bank, those
// of every attendance and surgery record of the patient, their print two per row, and
// the pick-up of the pictures an outside capture program leaves in a folder.
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include "consultation/documents/xFormaImpressa.h"
#include "printing/documents/xSaidaImpresso.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xRelimagemLaudoPac.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// abreImagens replaces this line of the frame's query as a whole, so the line may hold nothing but
// the "where" condition.
constexpr int kLinhaCondicaoImagens = 1;

// A closed or empty dataset gives an empty string, so callers can build a kind's name without
// testing for a row first.
QString textoDe(db::DataSet& ds, const char* campo)
{
    return ds.active() && !ds.isEmpty() ? ds.field(QString::fromLatin1(campo)).asString().trimmed() : QString();
}

// The frame's list on a condition of its own and these kinds, each bound by name.
void abreImagens(BancoImagensQuadro& quadro, const QList<QPair<QString, QString>>& tipos)
{
    db::DataSet& imag = *quadro.Imag;
    imag.close();
    // The parameter names in `tipos` must differ from one another: each stands in the text as its
    // own placeholder and gets its value by that name. The list must also hold at least one pair,
    // or the line would be a bare "where".
    QStringList termos;
    for (const auto& [nome, valor] : tipos)
        termos << QStringLiteral("( tipo = :") + nome + QStringLiteral(" )");
    // Pairs named tipo and notasala0 give "where ( tipo = :tipo ) or ( tipo = :notasala0 )". The
    // text goes in before the values, because the parameters bound below are the ones it names.
    imag.sql().setLine(kLinhaCondicaoImagens, QStringLiteral("where ") + termos.join(QStringLiteral(" or ")));
    for (const auto& [nome, valor] : tipos)
        imag.param(nome).setValue(valor);
    // With no image database attached the list stays closed, but its condition is already the new
    // one.
    if (imag.database())
        imag.open();
}

// The attendances of the patient, by key.
QVariantList atendimentosDoPaciente(TDados& dados, const QVariant& codigopac)
{
    // The keys are copied into a list in ascending order, so callers can walk them after the
    // statement is gone. A null patient code matches no row and gives an empty list.
    QVariantList l;
    db::Statement st(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE CODIGOPAC = :P ORDER BY CODIGOCPS"));
    st.param(QStringLiteral("P")).setValue(codigopac);
    st.execute();
    while (st.next())
        l << st.value(0);
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

BancoImagensQuadro* TCad_CPSMed::QuadroExame() const
{
    // The cast gives null when the widget on the page is some other class or is missing.
    // ligaExDigitais relies on that to decide whether to put the image bank in its place, and the
    // other methods to do nothing.
    return qobject_cast<BancoImagensQuadro*>(d_->BancoImagensExame);
}

TImagemLaudo* TCad_CPSMed::ImagemLaudo() const
{
    return &FormaImpressa<TImagemLaudo>(dados_);
}

QList<QPair<QString, QString>> TCad_CPSMed::TiposCirurgiasDoPaciente(const QString& prefixoParametro)
{
    QList<QPair<QString, QString>> tipos;
    // NotaCirurgica is a dataset of the desk, not a local one: it is queried again here for the
    // current patient and left open past its last row.
    d_->NotaCirurgica->close();
    d_->NotaCirurgica->param(QStringLiteral("CODIGOPAC")).setValue(dados_.CPS1->field(QStringLiteral("CODIGOPAC")).value());
    d_->NotaCirurgica->open();
    int i = 0;
    // The running number keeps the parameter names apart. With the prefix "tipo2_" and surgery
    // records 15 and 18, the pairs are (tipo2_0, notasala15) and (tipo2_1, notasala18). No records
    // give an empty list.
    for (d_->NotaCirurgica->first(); !d_->NotaCirurgica->eof() && !d_->NotaCirurgica->isEmpty(); d_->NotaCirurgica->next())
        tipos.append({prefixoParametro + QString::number(i++),
                      QStringLiteral("notasala") + d_->NotaCirurgica->field(QStringLiteral("NUMERO")).asString().trimmed()});
    return tipos;
}

void TCad_CPSMed::GuardaImagemExame(const QString& arquivo)
{
    BancoImagensQuadro* quadro = QuadroExame();
    if (!quadro || !quadro->Imag->database())
        return;
    db::DataSet& imag = *quadro->Imag;
    // The row count below needs an open list. One that was closed opens on the condition it last
    // had.
    if (!imag.active())
        imag.open();
    // The new row's number in the list.
    const int numero = imag.recordCount() + 1;
    // The count is taken before this append, so with three images listed the new one is named "4 -
    // Imagem Médica ". It numbers the list as currently selected, not the whole bank.
    imag.append();
    imag.field(QStringLiteral("NOME")).setValue(QString::number(numero) + QStringLiteral(" - Imagem Médica "));
    quadro->CarregaFoto(arquivo);
    // The row is posted only if it is still being edited after CarregaFoto, since a dataset back
    // in browse has nothing to post.
    if (imag.state() == db::State::Insert || imag.state() == db::State::Edit)
        imag.post();
}

void TCad_CPSMed::ligaExDigitais()
{
    d_->PageControl4->setTabText(d_->PageControl4->indexOf(d_->TabSheet8), QStringLiteral("Ex. Digitais"));
    // The page holds the image bank itself (no other library's frame stands here).
    if (!QuadroExame()) {
        QWidget* antigo = d_->BancoImagensExame;
        d_->BancoImagensExame = BancoImagensQuadro::Cria(d_->TabSheet8);
        d_->BancoImagensExame->setObjectName(QStringLiteral("BancoImagensExame"));
        // replaceWidget hands back the layout item of the old widget, which the caller must
        // delete. The old widget itself is not destroyed by it, hence the separate delete below,
        // once the layout no longer holds it.
        if (antigo && d_->TabSheet8->layout())
            delete d_->TabSheet8->layout()->replaceWidget(antigo, d_->BancoImagensExame);
        else if (d_->TabSheet8->layout())
            d_->TabSheet8->layout()->addWidget(d_->BancoImagensExame);
        delete antigo;
    }
    d_->CheckBox14 = new QCheckBox(QStringLiteral("Mostrar Todas as Imagens"), d_->TabSheet8);
    d_->CheckBox14->setObjectName(QStringLiteral("CheckBox14"));
    d_->BotaoCapturaExame = new QPushButton(QStringLiteral("Capturar"), d_->TabSheet8);
    d_->BotaoCapturaExame->setObjectName(QStringLiteral("BotaoCapturaExame"));
    d_->BotaoCapturaExame->setToolTip(QStringLiteral("Capturar Imagem Médica"));
    if (d_->TabSheet8->layout()) {
        d_->TabSheet8->layout()->addWidget(d_->CheckBox14);
        d_->TabSheet8->layout()->addWidget(d_->BotaoCapturaExame);
    }
    ui::connect(d_->CheckBox14, &QCheckBox::clicked, this, &TCad_CPSMed::CheckBox14Click);
    ui::connect(d_->BotaoCapturaExame, &QPushButton::clicked, this, &TCad_CPSMed::BotaoCapturaExameClick);
    d_->Captura = new QTimer(this);
    d_->Captura->setObjectName(QStringLiteral("Captura"));
    // The timer ticks every six seconds but is not started here: BotaoCapturaExameClick starts it
    // and ApplicationEvents1Restore stops it.
    d_->Captura->setInterval(6000);
    ui::connect(d_->Captura, &QTimer::timeout, this, &TCad_CPSMed::CapturaTimer);
}

void TCad_CPSMed::TabSheet8Show()
{
    namespace d = WS_UNIDADE;
    BancoImagensQuadro* quadro = QuadroExame();
    if (!quadro)
        return;
    const QString codigocps = d::textoDe(*dados_.CPS1, "CODIGOCPS");
    // The default selection: for attendance 120 and a surgery record 7 of the patient, the kinds
    // are exdigitais120 and notasala7. CheckBox14Click returns here when its box is cleared.
    QList<QPair<QString, QString>> tipos{{QStringLiteral("tipo"), QStringLiteral("exdigitais") + codigocps}};
    tipos += TiposCirurgiasDoPaciente(QStringLiteral("notasala"));
    d::abreImagens(*quadro, tipos);
}

void TCad_CPSMed::CheckBox14Click()
{
    namespace d = WS_UNIDADE;
    BancoImagensQuadro* quadro = QuadroExame();
    if (!quadro)
        return;
    if (!d_->CheckBox14->isChecked()) {
        TabSheet8Show();
        return;
    }
    db::DataSet& cps1 = *dados_.CPS1;
    const QString codigocps = d::textoDe(cps1, "CODIGOCPS");
    const QString codigopac = d::textoDe(cps1, "CODIGOPAC");
    QList<QPair<QString, QString>> tipos{
        {QStringLiteral("tipo"), QStringLiteral("exdigitais") + codigocps},
        {QStringLiteral("tipo1"), QStringLiteral("paciente") + codigopac},
        {QStringLiteral("tipo3"), QStringLiteral("cps") + codigocps},
        {QStringLiteral("tipo4"), QStringLiteral("sola") + d::textoDe(cps1, "SOLICITAINTER")},
    };
    // Every surgery record of the patient, as the default selection takes them.
    tipos += TiposCirurgiasDoPaciente(QStringLiteral("tipo2_"));
    // The current attendance comes up again in this loop, under an exdigN name besides "tipo". The
    // conditions are joined by "or", so its images are still listed once.
    int n = 0;
    for (const QVariant& a : d::atendimentosDoPaciente(dados_, cps1.field(QStringLiteral("CODIGOPAC")).value()))
        tipos.append({QStringLiteral("exdig%1").arg(n++), QStringLiteral("exdigitais") + a.toString()});
    d::abreImagens(*quadro, tipos);
}

void TCad_CPSMed::ImprimeImagensExame()
{
    BancoImagensQuadro* quadro = QuadroExame();
    db::DataSet& cps1 = *dados_.CPS1;
    if (!quadro || !cps1.active() || cps1.isEmpty())
        return;
    QStringList tipos;
    if (d_->CheckBox14->isChecked()) {
        const QString atual = cps1.field(QStringLiteral("CODIGOCPS")).asString();
        // The current attendance leads and is skipped in the loop, so it is not printed twice:
        // with 12 current among 10, 12 and 15, the order is 12, 10, 15. Only the exdigitais kinds
        // are printed here, fewer than the ticked box shows on screen.
        tipos << QStringLiteral("exdigitais") + atual;
        for (const QVariant& a : WS_UNIDADE::atendimentosDoPaciente(dados_, cps1.field(QStringLiteral("CODIGOPAC")).value()))
            if (a.toString() != atual)
                tipos << QStringLiteral("exdigitais") + a.toString();
    } else {
        tipos << quadro->tipoAberto();
    }
    TImagemLaudo& r = *ImagemLaudo();
    r.Prepara(tipos, cps1.field(QStringLiteral("CODIGOPAC")).asInteger());
    SaidaImpresso()(r, false);
}

void TCad_CPSMed::BotaoCapturaExameClick()
{
    if (!QuadroExame())
        return;
    // The desk is minimised to clear the screen for the capture program. Restoring the application
    // is what ends the pick-up.
    if (QWidget* w = window())
        w->showMinimized();
    d_->Captura->start();
}

void TCad_CPSMed::CapturaTimer()
{
    BancoImagensQuadro* quadro = QuadroExame();
    if (!quadro || !quadro->Imag->database() || !IniUser)
        return;
    const QString pasta = IniUser->readString(QStringLiteral("captura"), QStringLiteral("exame1"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The default mask takes .jpg and .jpeg files whose names start with today's date as eight
    // digits, and it is worked out at each tick, so it moves on at midnight. A mask in the user's
    // settings replaces it whole, date included.
    const QString mascara = IniUser->readString(QStringLiteral("captura"), QStringLiteral("mascaraimagem"),
                                                hoje + QStringLiteral("*.jpg;") + hoje + QStringLiteral("*.jpeg"));
    const QDir dir(pasta);
    // The blank test is needed besides exists(): a QDir on an empty path means the current
    // directory, which does exist and would be scanned.
    if (pasta.trimmed().isEmpty() || !dir.exists())
        return;
    const QStringList filtros = mascara.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Files are taken in name order, which is therefore the order of their numbers in the image
    // list.
    for (const QString& nome : dir.entryList(filtros, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const QString arquivo = dir.filePath(nome);
        // A file that kept its name is stored once: the next ticks leave it.
        if (d_->CapturasGuardadas.contains(arquivo))
            continue;
        GuardaImagemExame(arquivo);
        // The image is stored first, while the file still has the name it was found by. The prefix
        // then takes it out of the default mask, which wants the date at the start. If the rename
        // fails, the path is remembered so that later ticks skip it.
        if (!QFile::rename(arquivo, dir.filePath(QStringLiteral("tovane_") + nome)))
            d_->CapturasGuardadas << arquivo;
    }
}

void TCad_CPSMed::ApplicationEvents1Restore()
{
    // The timer exists only once ligaExDigitais has run, and a restore with no capture under way
    // changes nothing.
    if (d_->Captura && d_->Captura->isActive())
        d_->Captura->stop();
}
