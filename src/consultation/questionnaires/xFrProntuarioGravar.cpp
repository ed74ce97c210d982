// Saving one answer of the record frame when its control is left, the author's name of
// each answer and the patient's photo.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "consultation/questionnaires/xFrProntuario.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xFotoPaciente.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/EditMask.h"

QString TFrProntuarios::SimNao(bool marcado)
{
    return marcado ? QStringLiteral("Sim") : QStringLiteral("Não");
}

bool TFrProntuarios::TextoMarcado(const QString& texto)
{
    return texto == QLatin1String("Sim");
}

// Runs when a control loses focus and straight from a click on an option group. It saves when
// Alterou is set and the control carries an answer key above 0. Alterou is one flag for the whole
// frame, so it is cleared on the way out even if nothing was written; otherwise the next control
// left would be saved for a change it never had.
void TFrProntuarios::Edit1Exit(QWidget* controle)
{
    if (!controle)
        return;
    // A refusal drops the change: with the flag cleared, leaving the control again does not ask a
    // second time.
    if (Alterou && ModoRisco() && ModoRiscoPassos.AntesDeGravar && !ModoRiscoPassos.AntesDeGravar(*this, controle)) {
        Alterou = false;
        return;
    }
    // Preview controls carry key 0, and a control without the property reads as 0 too, so neither
    // reaches the UPDATE.
    const int chave = controle->property("ID_PRONT").toInt();
    if (Alterou && chave > 0) {
        QVariant texto;
        QVariant opcao;
        bool comOpcao = false;
        if (auto* caixa = qobject_cast<QCheckBox*>(controle)) {
            texto = SimNao(caixa->isChecked());
        } else if (auto* edit = qobject_cast<QLineEdit*>(controle)) {
            // A masked field is stored as its mask makes the value from the displayed text, the
            // reverse of textFor in montaControle.
            const QString mascara = edit->property("MascaraResposta").toString();
            texto = mascara.isEmpty() ? edit->text() : ui::EditMask(mascara).valueOf(edit->displayText());
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(controle)) {
            texto = memo->toPlainText();
        } else if (auto* lista = qobject_cast<QComboBox*>(controle)) {
            texto = lista->currentText();
        } else if (auto* grupo = qobject_cast<QGroupBox*>(controle)) {
            // With no button checked, text and key both stay null and the row loses both.
            comOpcao = true;
            for (QRadioButton* b : grupo->findChildren<QRadioButton*>()) {
                if (b->isChecked()) {
                    texto = b->text();
                    opcao = b->property("ID_PRONT_RESP");
                }
            }
        }
        db::Transaction* t = Dados->conexoes().TransFatura;
        // The commit below covers the whole transaction, including other work pending in it.
        db::Transaction& transacao = t ? *t : Dados->conexoes().Fatura->defaultTransaction();
        QVariantMap valores{{QStringLiteral("PRONT_RESPOSTA"), texto},
                            {QStringLiteral("USER2"), Dados->UsuarioLogado()},
                            {QStringLiteral("ID_PRONT"), chave}};
        QString sql = QStringLiteral("UPDATE PRONTUARIO SET PRONT_RESPOSTA = :PRONT_RESPOSTA, USER2 = :USER2,\n"
                                     "DATA2 = CURRENT_TIMESTAMP");
        // The option key is written for option groups; other controls leave that column as it was.
        if (comOpcao) {
            sql += QStringLiteral(", ID_PRONT_RESP = :ID_PRONT_RESP");
            valores.insert(QStringLiteral("ID_PRONT_RESP"), opcao);
        }
        sql += QStringLiteral("\nWHERE ID_PRONT = :ID_PRONT");
        db::exec(*Dados->conexoes().Fatura, sql, valores, &transacao);
        transacao.commitWork();
    }
    Alterou = false;
}

// Keeps the last user looked up, so consecutive rows by one author cost one query. An empty or
// unknown code gives an empty name, which is remembered too.
void TFrProntuarios::ProntuarioCalcFields(db::DataSet& ds)
{
    const QString usuario = ds.field(QStringLiteral("USER1")).asString();
    if (usuario != wusuario) {
        QString nome;
        if (!usuario.isEmpty()) {
            db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
            q.setSql(QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"));
            q.param(QStringLiteral("CODIGO")).setValue(usuario.toInt());
            q.execute();
            if (q.next())
                nome = q.value(0).toString();
            q.close();
        }
        wusuario = usuario;
        wnomeusuario = nome;
    }
    ds.field(QStringLiteral("Enfermeiro")).setValue(wnomeusuario.left(100));
}

// Reads the photo again only when the patient code changes; without an open patient row the code
// is empty and the label is cleared.
void TFrProntuarios::CarregaFotoPaciente()
{
    db::DataSet& paciente = *Dados->Paciente;
    const QString codigo =
        paciente.active() && !paciente.isEmpty() ? paciente.field(QStringLiteral("CODIGOPAC")).asString() : QString();
    if (fotoLida_ && codigo == pacienteDaFoto_)
        return;
    // Noted before the read, so a patient without a usable photo is not looked up again at each
    // load. The flag tells "nothing read yet" from "read for an empty code".
    fotoLida_ = true;
    pacienteDaFoto_ = codigo;
    Foto->clear();
    if (codigo.isEmpty())
        return;
    const std::optional<QByteArray> jpeg =
        FotoPaciente(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr, codigo.toLongLong());
    QImage imagem;
    if (jpeg && !jpeg->isEmpty() && imagem.loadFromData(*jpeg, "JPEG"))
        Foto->setPixmap(QPixmap::fromImage(imagem));
}
