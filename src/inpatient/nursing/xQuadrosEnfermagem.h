// Frames of other subsystems that the chart embeds, as the chart sees them. Each owner
// assigns its factory in its own installer; unassigned, the chart embeds the stand-in
// below, a disabled empty frame with the same interface.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// The wound tab ("Enfermagem" > "Curativo"): the body map of the attendance's wounds.
class QuadroCurativo : public QWidget {
    Q_OBJECT
public:
    explicit QuadroCurativo(QWidget* parent = nullptr);
    // Reloads the wound rows of the attendance and repaints the body map.
    virtual void PintaMapaLesoes(int codigocps);
    int codigocps() const { return codigocps_; }

protected:
    int codigocps_ = 0;
};
std::function<QuadroCurativo*(QWidget* parent)>& FabricaQuadroCurativo();
QuadroCurativo* CriaQuadroCurativo(QWidget* parent);

// The attendance-history frame of the top tab "Histórico".
class QuadroHistorico : public QWidget {
    Q_OBJECT
public:
    explicit QuadroHistorico(QWidget* parent = nullptr);
    // Fills the frame with the patient's earlier attendances.
    virtual void LoadProntuario(const QString& codigopac);
    const QString& codigopac() const { return codigopac_; }

protected:
    QString codigopac_;
};
std::function<QuadroHistorico*(QWidget* parent)>& FabricaQuadroHistorico();
QuadroHistorico* CriaQuadroHistorico(QWidget* parent);

// The questionnaire frame of the diagnosis tab: the questions of a group and the answers
// stored under a record's key.
class QuadroProntuarios : public QWidget {
    Q_OBJECT
public:
    explicit QuadroProntuarios(QWidget* parent = nullptr);
    virtual void LoadProntuario(int grupo, int modo, int chave);
    // The frame's header panels, hidden by the chart.
    virtual void EscondeCabecalho();
    int grupo() const { return grupo_; }
    int chave() const { return chave_; }

protected:
    int grupo_ = 0;
    int chave_ = 0;
};
std::function<QuadroProntuarios*(QWidget* parent)>& FabricaQuadroProntuarios();
QuadroProntuarios* CriaQuadroProntuarios(QWidget* parent);
