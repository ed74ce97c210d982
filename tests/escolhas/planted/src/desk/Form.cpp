// A form whose list, boxes and calendar answer the user's pick.
void Form::liga()
{
    connect(w_Situacao, &QComboBox::activated, this, [this] { situacaoEscolhida(); });
    for (QCheckBox* c : {d_->SoHoje, d_->SoMeus})
        connect(c, &QCheckBox::clicked, this, [this] { filtra(); });
    connect(w_Data, &QCalendarWidget::clicked, this, [this] { carregaDia(); });
}
