/*
 * Builds the dialog for one survey question, fills it with the offered answers as radio buttons
 * and inserts one QUESTIONARIO row on OK. The button group's ids are the positions in the list
 * given to PoeRespostas, so Resposta returns the number that is stored. The caller sets the
 * question, the answers, Enquete, Usuario and DataOpi; showEvent then wipes what the previous use
 * left behind. After closing, the dialog result tells whether a row was stored, and Voltar tells a
 * step back from a plain cancel.
 */
#include "billing/extratos/xFormQuestao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

TFormQuestao::TFormQuestao(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormQuestao"));
    setWindowTitle(QStringLiteral("Questionário"));
    Pergunta = new QLabel;
    Pergunta->setWordWrap(true);
    rgResposta = new QGroupBox(QStringLiteral(" Resposta "));
    itens_ = new QVBoxLayout(rgResposta);
    respostas = new QButtonGroup(this);
    Observacao = new QPlainTextEdit;
    Identificacao = new QCheckBox(QStringLiteral("Identificação"));
    PanelIdentificacao = new QGroupBox;
    w_Nome = new QLineEdit;
    w_Email = new QLineEdit;
    w_Complemento = new QLineEdit;
    auto* identificacao = new QVBoxLayout(PanelIdentificacao);
    for (const auto& [rotulo, caixa] : {std::pair{"Nome", w_Nome}, std::pair{"E-mail", w_Email},
                                        std::pair{"Complemento", w_Complemento}}) {
        identificacao->addWidget(new QLabel(QString::fromUtf8(rotulo)));
        identificacao->addWidget(caixa);
    }
    w_Nome->setMaxLength(100);
    w_Email->setMaxLength(100);
    w_Complemento->setMaxLength(100);
    PanelIdentificacao->hide();
    w_Busca = new QLineEdit;
    BtnBuscar = new QPushButton(QStringLiteral("Buscar"));
    BtnOk = new QPushButton(QStringLiteral("&OK"));
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    BtnVoltar = new QPushButton(QStringLiteral("&Voltar"));
    // Without autoDefault, Enter does not press OK, neither from a line edit nor with the focus on
    // the button; storing takes a click, Space or the Alt+O shortcut.
    BtnOk->setAutoDefault(false);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Pergunta);
    raiz->addWidget(rgResposta);
    raiz->addWidget(new QLabel(QStringLiteral("Comentário (Opcional)")));
    raiz->addWidget(Observacao);
    raiz->addWidget(Identificacao);
    raiz->addWidget(PanelIdentificacao);
    auto* busca = new QHBoxLayout;
    busca->addWidget(w_Busca, 1);
    busca->addWidget(BtnBuscar);
    raiz->addLayout(busca);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {BtnOk, BtnCancelar, BtnVoltar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    connect(Identificacao, &QCheckBox::toggled, PanelIdentificacao, &QWidget::setVisible);
    connect(BtnBuscar, &QPushButton::clicked, this, [this] { Buscar = true; });
    connect(BtnOk, &QPushButton::clicked, this, ui::guard([this] { OkClick(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnVoltar, &QPushButton::clicked, this, [this] { VoltarClick(); });
    // A change of choice toggles two buttons, the old one off and the new one on. respostaMudou
    // only reads the current state, so running it twice does no harm.
    connect(respostas, &QButtonGroup::idToggled, this, [this](int, bool) { respostaMudou(); });
    respostaMudou();
}

// Replaces the answers of the previous question; may be called again on the same dialog.
void TFormQuestao::PoeRespostas(const QStringList& textos)
{
    // buttons() returns a list of its own, so buttons can leave the group during the loop.
    // Deleting a button also takes it out of the layout.
    for (QAbstractButton* b : respostas->buttons()) {
        respostas->removeButton(b);
        delete b;
    }
    for (int i = 0; i < textos.size(); ++i) {
        auto* b = new QRadioButton(textos.at(i));
        itens_->addWidget(b);
        // The explicit id makes the first answer 0, the second 1 and so on; ids assigned by Qt
        // itself would be negative and clash with the "none" test in respostaMudou.
        respostas->addButton(b, i);
    }
    respostaMudou();
}

int TFormQuestao::Resposta() const { return respostas->checkedId(); }

void TFormQuestao::respostaMudou()
{
    const bool escolhida = Resposta() >= 0;
    // OK and Voltar wait for a choice, while Cancelar and Esc work without one.
    BtnOk->setEnabled(escolhida);
    BtnVoltar->setEnabled(escolhida);
}

// Runs at each showing, so one dialog can serve many surveys. Text put into the fields before
// showing is lost; the answer buttons and the public keys stay.
void TFormQuestao::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Each survey starts with nothing chosen, typed or identified.
    respostas->setExclusive(false);
    // An exclusive group refuses to uncheck its chosen button, hence the exclusivity is off around
    // this loop.
    for (QAbstractButton* b : respostas->buttons())
        b->setChecked(false);
    respostas->setExclusive(true);
    Observacao->clear();
    // Unchecking also hides the identification panel, through the toggled connection.
    Identificacao->setChecked(false);
    for (QLineEdit* e : {w_Nome, w_Email, w_Complemento})
        e->clear();
    Nome.clear();
    Email.clear();
    Complemento.clear();
    Voltar = false;
    respostaMudou();
    if (!respostas->buttons().isEmpty())
        respostas->buttons().first()->setFocus();
}

void TFormQuestao::keyPressEvent(QKeyEvent* evento)
{
    // QDialog would only reject on Esc; going through VoltarClick also sets Voltar.
    if (evento->key() == Qt::Key_Escape) {
        VoltarClick();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TFormQuestao::VoltarClick()
{
    // Set before reject, because the caller looks at it once the dialog has closed.
    Voltar = true;
    reject();
}

void TFormQuestao::OkClick()
{
    const int resposta = Resposta();
    // The button is disabled without a choice, but this method is public and can be called
    // directly.
    if (resposta < 0) {
        ui::Dialogs::error(QStringLiteral("É Necessário selecionar uma reposta"));
        rgResposta->setFocus();
        return;
    }
    const bool identificado = Identificacao->isChecked();
    // Names typed and then hidden by unchecking "Identificação" are not stored.
    Nome = identificado ? w_Nome->text().trimmed() : QString();
    Email = identificado ? w_Email->text().trimmed() : QString();
    Complemento = identificado ? w_Complemento->text().trimmed() : QString();
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction& tr = *Dados->conexoes().TransFatura;
    // The answer's number is its own key.
    const int indice = db::scalar(banco, QStringLiteral("SELECT NEXT VALUE FOR GEN_QUESTIONARIO FROM RDB$DATABASE"), {}, &tr)
                           .toInt();
    // Only the date part counts: "15/03/2024 10:30" gives 15/03/2024. Text that is no such date
    // gives an invalid date, stored as NULL.
    const QDate preenchimento = QDate::fromString(DataOpi.trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
    db::exec(banco,
             QStringLiteral("INSERT INTO QUESTIONARIO (INDICE, ENQUETE, USUARIO, USER1, DATA, QUESTAO, PREENCHIMENTO, "
                            "RESPOSTA, OBSERVACAO, NOME, EMAIL, COMPLEMENTO) VALUES (:INDICE, :ENQUETE, :USUARIO, :USER1, "
                            ":DATA, :QUESTAO, :PREENCHIMENTO, :RESPOSTA, :OBSERVACAO, :NOME, :EMAIL, :COMPLEMENTO)"),
             {{QStringLiteral("INDICE"), indice},
              {QStringLiteral("QUESTAO"), indice},
              {QStringLiteral("ENQUETE"), Enquete},
              {QStringLiteral("USUARIO"), Usuario},
              {QStringLiteral("USER1"), Dados->UsuarioLogado()},
              {QStringLiteral("DATA"), QDateTime(QDate::currentDate(), QTime(0, 0))},
              {QStringLiteral("PREENCHIMENTO"),
               preenchimento.isValid() ? QVariant(QDateTime(preenchimento, QTime(0, 0))) : QVariant()},
              {QStringLiteral("RESPOSTA"), resposta},
              {QStringLiteral("OBSERVACAO"), Observacao->toPlainText().isEmpty() ? QVariant() : Observacao->toPlainText()},
              {QStringLiteral("NOME"), identificado ? QVariant(Nome) : QVariant()},
              {QStringLiteral("EMAIL"), identificado ? QVariant(Email) : QVariant()},
              {QStringLiteral("COMPLEMENTO"), identificado ? QVariant(Complemento) : QVariant()}},
             &tr);
    // The dialog is accepted only after the commit returns. The transaction is the shared one, so
    // other work pending in it is committed too.
    tr.commitWork();
    accept();
}
