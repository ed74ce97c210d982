// What follows the attendance the record shows: its nutrition and totals reopened, the
// warnings of its notes, the treatment periods left open too long closed, the audit frame,
// the exam-report status, the emergency fee and the guide label; the deleted items, the day-list order and the photo.
#include <QImage>
#include <QLabel>
#include <QTabWidget>

#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "data/xFotoPaciente.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {

void reabreSeAberto(db::DataSet* ds)
{
    if (ds && ds->active()) {
        ds->close();
        ds->open();
    }
}

// The warnings of the attendance's notes: from the first marked one, as long as they stay marked.
void mostraAvisos(db::DataSet& notas)
{
    // Read for the attendance now shown: the detail may still follow the previous one.
    notas.close();
    notas.open();
    if (!notas.locate(QStringLiteral("AVISO"), QStringLiteral("S")))
        return;
    while (!notas.eof() && notas.field(QStringLiteral("AVISO")).asString() == QLatin1String("S")) {
        ui::Dialogs::warning(QStringLiteral("Aviso importante\r\r") + notas.field(QStringLiteral("DETALHE")).asString());
        notas.next();
    }
}

}  // namespace

void TCad_CPS::DBEdit1Change()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    reabreSeAberto(d.CPSNUT);
    // 2. The AIH frame's query is a detail of the header: it follows the attendance by itself.
    const int c = tipoAtendimento();
    const int codigocps = cps.active() && !cps.isEmpty() ? cps.field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
    if (c != 3 && codigocps > 0)
        reabreSeAberto(d.CPSTOTAL);
    bool numero = false;
    priv->DBEdit1->text().trimmed().toInt(&numero);
    // 4. A damaged notes table never keeps the attendance from being shown.
    if (numero) {
        try {
            mostraAvisos(*d.CPSControle);
        } catch (...) {
        }
    }
    // 5. and 8. write rows of the attendance: only for a saved one that is not being edited.
    const bool salvo = cps.state() == db::State::Browse;
    if (numero && salvo && (c == 3 || c == 9))
        FechaTratamentosVencidos(QDate::currentDate());
    if (PageControl1->currentWidget() == TelaInternamento && priv->QuadroAuditoria && Ganchos_CadCPS().CarregaAuditoria &&
        PageControl5->currentWidget() == priv->QuadroAuditoria->parentWidget())
        Ganchos_CadCPS().CarregaAuditoria(priv->QuadroAuditoria, codigocps);
    if (codigocps > 0)
        mostraLaudo();
    if (codigocps > 0 && salvo)
        LancaTaxaEmergencia(QDateTime::currentDateTime());
    RotuloColunaGuia();
}

void TCad_CPS::mostraLaudo()
{
    TDados& d = *Dados;
    if (!d.Empresas->active() || !d.Empresas->findField(QStringLiteral("TIPOEMPRESA")) ||
        d.Empresas->field(QStringLiteral("TIPOEMPRESA")).asString().trimmed() != QLatin1String("4"))
        return;
    priv->LBLaudo->show();
    const QVariant status = db::scalar(
        *d.conexoes().Fatura,
        QStringLiteral("SELECT FIRST 1 STATUS FROM CPSLAUDO1 WHERE NUMEROORIGEM = :CODIGOCPS AND STATUS IS NOT NULL "
                       "ORDER BY CODIGOCPS"),
        {{QStringLiteral("CODIGOCPS"), d.CPS1->field(QStringLiteral("CODIGOCPS")).value()}}, d.conexoes().TransFatura);
    // Without a report the label keeps what it said.
    if (status.isNull())
        return;
    switch (status.toInt()) {
    case 2: priv->LBLaudo->setText(QStringLiteral("Exames a realizar")); break;
    case 4: priv->LBLaudo->setText(QStringLiteral("Ex. Assinados")); break;
    case 5: priv->LBLaudo->setText(QStringLiteral("Ex. Digitados")); break;
    case 6: priv->LBLaudo->setText(QStringLiteral("Já Avaliados")); break;
    case 8: priv->LBLaudo->setText(QStringLiteral("Para Avaliação")); break;
    default: priv->LBLaudo->clear(); break;
    }
}

void TCad_CPS::FechaTratamentosVencidos(const QDate& hoje)
{
    QString parametro;
    BuscaParametro(QStringLiteral("TravaTratDias"), parametro);
    bool numero = false;
    const int n = parametro.trimmed().toInt(&numero);
    // Only a whole number of days of at least one closes periods (0 would divide by zero).
    if (!numero || n < 1)
        return;
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    db::DataSet& periodos = *d.Inter2;
    // Read for the attendance now shown, never the periods of the previous one.
    periodos.close();
    periodos.open();
    const QDate atendimento = cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date();
    const db::Field& saida = cps.field(QStringLiteral("DATASAIDA"));
    for (periodos.first(); !periodos.eof(); periodos.next()) {
        QDate inicio = periodos.field(QStringLiteral("A_DATA")).asDateTime().date();
        // The start on the N-day grid that begins at the attendance date.
        if (atendimento.isValid() && atendimento < inicio)
            inicio = inicio.addDays(-(atendimento.daysTo(inicio) % n));
        if (!periodos.field(QStringLiteral("A_DATAFIM")).isNull() || inicio.daysTo(hoje) <= n)
            continue;
        const QDate limite = inicio.addDays(n);
        db::UnitOfWork unidade(*periodos.transaction());
        // The period row held: a second workstation showing the attendance finds it closed.
        const QVariant aberto = db::scalar(
            *periodos.database(),
            QStringLiteral("SELECT INTER2NO FROM INTER2 WHERE INTER2NO = :K AND A_DATAFIM IS NULL WITH LOCK"),
            {{QStringLiteral("K"), periodos.field(QStringLiteral("INTER2NO")).value()}}, periodos.transaction());
        if (aberto.isNull()) {
            unidade.commit();
            periodos.refresh();
            continue;
        }
        periodos.edit();
        try {
            if (saida.isNull() || saida.asDateTime().date() > limite) {
                periodos.field(QStringLiteral("A_DATAFIM")).setValue(QDateTime(limite, QTime(0, 0)));
                periodos.field(QStringLiteral("A_HORAFIM")).setValue(QDateTime(limite, QTime(9, 59)));
                periodos.field(QStringLiteral("TIPOALTATISS")).setValue(QStringLiteral("16"));
            } else {
                periodos.field(QStringLiteral("A_DATAFIM")).setValue(saida.value());
                periodos.field(QStringLiteral("A_HORAFIM")).setValue(cps.field(QStringLiteral("HORASAIDA")).value());
                const QString motivo = cps.field(QStringLiteral("TIPOALTATISS")).asString().trimmed();
                periodos.field(QStringLiteral("TIPOALTATISS")).setValue(motivo.isEmpty() ? QVariant() : QVariant(motivo));
                if (motivo.isEmpty())
                    ui::Dialogs::warning(QStringLiteral("Motivo Alta Tiss não informado na saída do paciente"));
            }
            periodos.post();
        } catch (...) {
            if (periodos.state() != db::State::Browse)
                periodos.cancel();
            throw;
        }
        unidade.commit();
        ui::Dialogs::warning(QStringLiteral("O Tratamento ") + periodos.field(QStringLiteral("NOME")).asString() +
                             QStringLiteral(" foi fechado automaticamente por está a mais de ") + QString::number(n) +
                             QStringLiteral(" dias em aberto."));
    }
}

void TCad_CPS::CarregaFotoPaciente(QLabel* foto)
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    if (!cps.active() || cps.isEmpty())
        return;
    const qint64 codigopac = cps.field(QStringLiteral("CODIGOPAC")).value().toLongLong();
    d.FixaPaciente(QString::number(codigopac));
    if (cps.state() == db::State::Insert)
        return;
    const QString dono = TipoImagemPaciente(codigopac);
    if (dono == priv->fotoCarregadaDe_)
        return;
    priv->fotoCarregadaDe_ = dono;
    const std::optional<QByteArray> jpeg =
        FotoPaciente(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr, codigopac);
    if (!jpeg) {
        foto->setPixmap(priv->Image2);
        return;
    }
    if (jpeg->isEmpty()) {
        foto->clear();
        return;
    }
    QImage imagem;
    // A picture that cannot be read leaves the one shown.
    if (imagem.loadFromData(*jpeg, "JPEG"))
        foto->setPixmap(QPixmap::fromImage(imagem));
}

void TCad_CPS::PageControl3Change()
{
    priv->Deletados->close();
    if (priv->PageControl3->currentWidget() != priv->TabSheet7)
        return;
    // The attendance's key bound as an integer: no filter text is put together.
    priv->Deletados->param(QStringLiteral("CPS")).setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
    priv->Deletados->open();
}

void TCad_CPS::DeletadosCalcFields()
{
    db::DataSet& ds = *priv->Deletados;
    const int usuario = ds.field(QStringLiteral("CODIGO")).asInteger();
    if (usuario == 0)
        return;
    ds.field(QStringLiteral("UsuarioNome"))
        .setValue(db::scalar(*ds.database(), QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                             {{QStringLiteral("C"), usuario}}, ds.transaction()));
}

void TCad_CPS::ListaPacienteCalcFields()
{
    priv->ListaPaciente->field(QStringLiteral("CONTAGEM")).setValue(priv->ListaPaciente->recNo());
}
