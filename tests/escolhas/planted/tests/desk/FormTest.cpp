// A test that sets the pick from code.
TEST(Form, picks)
{
    f.w_Situacao()->setCurrentIndex(2);
}
