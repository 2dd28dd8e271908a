object Form1: TFormNastaveni
  Width = 200
  object KEdit1: TKEdit
    EditType = teMask
    MaskEdit.Mask = '!99.99.9999'
    Number.Decimal = 2
  end
end
