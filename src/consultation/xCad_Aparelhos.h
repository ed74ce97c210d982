// The physiotherapy resources ("Recursos Fisioterápicos"): devices and therapies with the
// patients each takes per hour. They are the modalities the desk's sessions book.
#pragma once

#include "platform/ui/EntryForm.h"

class QMdiArea;
class QMdiSubWindow;
class TDados;

class TCad_Aparelhos : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TCad_Aparelhos(TDados& dados, QWidget* parent = nullptr);
    ~TCad_Aparelhos() override;

    // The one window of the run, made maximised on the first call and maximised again on
    // the later ones.
    static TCad_Aparelhos& Abre(QMdiArea& area, TDados& dados);
    static TCad_Aparelhos* Instancia();
    static void Destroi();
    static QString NomePrograma() { return QStringLiteral("Recursos Fisioterápicos"); }

    // The rights of the user's access row the opener's check stood on (user 1: all).
    void LeDireitos();

    db::DataSet* Aparelhos;
    db::DataSource* xAparelhos;
    QPushButton* Ajuda;

    void AparelhosAfterInsert(db::DataSet& ds);

private:
    TDados& dados_;
};
