// A test that sets the pick from code.
TEST(Form, picks)
{
    f.w_Situacao()->setCurrentIndex(2);
    f.SoMeus()->setChecked(true);
    emit f.w_Situacao()->activated(2);
    f.w_Data->setSelectedDate(QDate(2026, 3, 2));
}
