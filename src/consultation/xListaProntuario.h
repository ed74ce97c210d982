// The clinical history of a patient in one read-only text: every attendance with its
// record texts, requests and ophthalmology summary, the surgery bulletins between them,
// the standing anamnesis and the notes every professional wrote for the patient. Hosts
// embed it on their history tab and load it each time the tab is shown; the text is the
// database as it stood at that moment.
//
// The frame reads the requests and the ophthalmology rows with queries of its own, so the
// shared request list and the host's current attendance are never moved.
#pragma once

#include <QFrame>
#include <QString>
#include <QVariantMap>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

class TfrProntuario : public QFrame {
    Q_OBJECT
public:
    explicit TfrProntuario(TDados& dados, QWidget* parent = nullptr);
    ~TfrProntuario() override;

    // The whole history of the patient whose CODIGOPAC is given.
    void LoadProntuario(const QString& codigopac);
    // The record of one attendance (CODIGOCPS) and its patient's anamnesis.
    void LoadCPS(const QString& codigocps);
    // The title bar takes the program's title colour.
    void FrameEnter();

    QFrame* Panel17;                  // "Descrição dos Atendimentos Realizados"
    QCheckBox* cbSoEspecialidade;     // "Somente da Especialidade": read by the next load
    QLabel* LabelTitulo;
    QPlainTextEdit* w_ObsTotal;

    // Line 3 (the WHERE line) of AtendAnterior and line 1 of CPSAMEV are replaced by each load.
    db::DataSet *AtendAnterior, *NotaCirurgica, *CPSAMEV;
    db::DataSource* xAtendAnterior;

protected:
    bool event(QEvent* e) override;

private:
    // The attendance condition with the specialty filter when it is ticked; the values bound
    // go to `valores`. Without a specialty of the user's professional, no filter is added.
    QString condicaoAtendimentos(const QString& base, QVariantMap& valores);
    void mostra(const QString& texto);

    TDados& dados_;
};
