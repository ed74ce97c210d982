// The earlier pre-anaesthetic consultation ("Consulta Pré-Anestésica "), one consultation at
// a time over its own table: the habits and diseases, the signs and symptoms, and the
// examination with the proposed anaesthesia. Only its creator may change the proposed
// surgery, confirmed by the password. The anaesthetist's form carries it on a hidden page.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/EntryForm.h"

class QPushButton;

// The consultation's print of the prints' library, previewed for consultation `indice`;
// unassigned, the print button stays disabled.
std::function<void(QWidget* dono, int indice)>& ImprimePreAnestesica();

// "Busca pelo Codigo": asks "Ir Para" / "Codigo..."; a number above 0 is opened through
// `abre`, and when `vazio` then says nothing came, "Registro não Encontrado!" and the number
// `gerador` issued last, or else the highest of `tabela`, is opened. A number of 0 or less
// reopens `atual`.
void BuscaPeloCodigo(const std::function<void(int)>& abre, const std::function<bool()>& vazio, int atual,
                     const QString& gerador, const QString& tabela);

class TConsultaPreAnestesica : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TConsultaPreAnestesica(QWidget* parent = nullptr);
    ~TConsultaPreAnestesica() override;

    std::unique_ptr<db::DataSet> ConsultaPre;
    std::unique_ptr<db::DataSource> xConsultaPre;
    QPushButton *BuscaCodigo = nullptr, *Imprimir = nullptr;

    void AbreConsulta(int indice = 0);   // 0: the newest
    void BuscaCodigoClick();
    void ImprimirClick();
    void LeDireitos();
    void updateButtons() override;

private:
    void CIRUPROPOSTAChange(db::Field& campo);
    int indiceAberto_ = 0;
    bool podeIncluir_ = false;
};
