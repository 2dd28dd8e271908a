object FormNastaveni: TFormNastaveni
  Left = 0
  Top = 0
  Width = 543
  Height = 385
  BorderIcons = [biSystemMenu]
  Caption = 'Nastavení parametrů aktuálního stavu nabídky poboček'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poOwnerFormCenter
  Scaled = False
  OnActivate = FormActivate
  OnClose = FormClose
  object Bevel1: TBevel
    Left = 8
    Top = 6
    Width = 521
    Height = 33
    Shape = bsFrame
  end
  object Bevel2: TBevel
    Left = 8
    Top = 48
    Width = 521
    Height = 209
    Shape = bsFrame
  end
  object Bevel3: TBevel
    Left = 8
    Top = 265
    Width = 521
    Height = 37
    Shape = bsFrame
  end
  object Label1: TLabel
    Left = 48
    Top = 12
    Width = 421
    Height = 20
    Caption = 'Nastavení parametrů sledování ON-LINE nabídky poboček'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clTeal
    Font.Height = -16
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
  end
  object Label2: TLabel
    Left = 22
    Top = 65
    Width = 80
    Height = 16
    Caption = 'Uživ. jméno 1'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
  end
  object Label3: TLabel
    Left = 236
    Top = 65
    Width = 96
    Height = 16
    Caption = 'Název pobočky:'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
  end
  object KEdit_UzivJm1: TKEdit
    Left = 110
    Top = 61
    Width = 97
    Height = 21
    TabOrder = 1
    Color = clWhite
    ReadOnly = True
    EditType = teString
    AutoSelect = False
    CursorEndField = cfEnd
    ColorOnDisabled = clBtnFace
    ColorOnFocus = 10092543
    ColorOnFocusActive = True
    Required = False
    RequiredMonitoring = True
    KeyLikeTab = [keyEnter, keyDownUp]
    KeyFirstInherited = False
    ButtonVisible = False
    Version = '2.67'
  end
  object KEdit_Pobocka1: TKEdit
    Left = 340
    Top = 61
    Width = 177
    Height = 21
    TabOrder = 2
    Color = clWhite
    EditType = teString
    AutoSelect = False
    CursorEndField = cfEnd
    ColorOnDisabled = clBtnFace
    ColorOnFocus = 10092543
    ColorOnFocusActive = True
    Required = False
    RequiredMonitoring = True
    KeyLikeTab = [keyEnter, keyDownUp]
    KeyFirstInherited = False
    ButtonVisible = False
    Version = '2.67'
  end
  object Label4: TLabel
    Left = 22
    Top = 97
    Width = 80
    Height = 16
    Caption = 'Uživ. jméno 2'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
  end
  object Label5: TLabel
    Left = 236
    Top = 97
    Width = 96
    Height = 16
    Caption = 'Název pobočky:'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
  end
  object KEdit_UzivJm2: TKEdit
    Left = 110
    Top = 93
    Width = 97
    Height = 21
    TabOrder = 3
    Color = clWhite
    ReadOnly = True
    EditType = teString
    AutoSelect = False
    CursorEndField = cfEnd
    ColorOnDisabled = clBtnFace
    ColorOnFocus = 10092543
    ColorOnFocusActive = True
    Required = False
    RequiredMonitoring = True
    KeyLikeTab = [keyEnter, keyDownUp]
    KeyFirstInherited = False
    ButtonVisible = False
    Version = '2.67'
  end
  object KEdit_Pobocka2: TKEdit
    Left = 340
    Top = 93
    Width = 177
    Height = 21
    TabOrder = 4
    Color = clWhite
    EditType = teString
    AutoSelect = False
    CursorEndField = cfEnd
    ColorOnDisabled = clBtnFace
    ColorOnFocus = 10092543
    ColorOnFocusActive = True
    Required = False
    RequiredMonitoring = True
    KeyLikeTab = [keyEnter, keyDownUp]
    KeyFirstInherited = False
    ButtonVisible = False
    Version = '2.67'
  end
  object Label6: TLabel
    Left = 22
    Top = 129
    Width = 80
    Height = 16
    Caption = 'Uživ. jméno 3'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
  end
  object Label7: TLabel
    Left = 236
    Top = 129
    Width = 96
    Height = 16
    Caption = 'Název pobočky:'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
  end
  object KEdit_UzivJm3: TKEdit
    Left = 110
    Top = 125
    Width = 97
    Height = 21
    TabOrder = 5
    Color = clWhite
    ReadOnly = True
    EditType = teString
    AutoSelect = False
    CursorEndField = cfEnd
    ColorOnDisabled = clBtnFace
    ColorOnFocus = 10092543
    ColorOnFocusActive = True
    Required = False
    RequiredMonitoring = True
    KeyLikeTab = [keyEnter, keyDownUp]
    KeyFirstInherited = False
    ButtonVisible = False
    Version = '2.67'
  end
  object KEdit_Pobocka3: TKEdit
    Left = 340
    Top = 125
    Width = 177
    Height = 21
    TabOrder = 6
    Color = clWhite
    EditType = teString
    AutoSelect = False
    CursorEndField = cfEnd
    ColorOnDisabled = clBtnFace
    ColorOnFocus = 10092543
    ColorOnFocusActive = True
    Required = False
    RequiredMonitoring = True
    KeyLikeTab = [keyEnter, keyDownUp]
    KeyFirstInherited = False
    ButtonVisible = False
    Version = '2.67'
  end
  object Label8: TLabel
    Left = 22
    Top = 161
    Width = 80
    Height = 16
    Caption = 'Uživ. jméno 4'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
  end
  object Label9: TLabel
    Left = 236
    Top = 161
    Width = 96
    Height = 16
    Caption = 'Název pobočky:'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
  end
  object KEdit_UzivJm4: TKEdit
    Left = 110
    Top = 157
    Width = 97
    Height = 21
    TabOrder = 7
    Color = clWhite
    ReadOnly = True
    EditType = teString
    AutoSelect = False
    CursorEndField = cfEnd
    ColorOnDisabled = clBtnFace
    ColorOnFocus = 10092543
    ColorOnFocusActive = True
    Required = False
    RequiredMonitoring = True
    KeyLikeTab = [keyEnter, keyDownUp]
    KeyFirstInherited = False
    ButtonVisible = False
    Version = '2.67'
  end
  object KEdit_Pobocka4: TKEdit
    Left = 340
    Top = 157
    Width = 177
    Height = 21
    TabOrder = 8
    Color = clWhite
    EditType = teString
    AutoSelect = False
    CursorEndField = cfEnd
    ColorOnDisabled = clBtnFace
    ColorOnFocus = 10092543
    ColorOnFocusActive = True
    Required = False
    RequiredMonitoring = True
    KeyLikeTab = [keyEnter, keyDownUp]
    KeyFirstInherited = False
    ButtonVisible = False
    Version = '2.67'
  end
  object Label10: TLabel
    Left = 22
    Top = 193
    Width = 80
    Height = 16
    Caption = 'Uživ. jméno 5'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
  end
  object Label11: TLabel
    Left = 236
    Top = 193
    Width = 96
    Height = 16
    Caption = 'Název pobočky:'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
  end
  object KEdit_UzivJm5: TKEdit
    Left = 110
    Top = 189
    Width = 97
    Height = 21
    TabOrder = 9
    Color = clWhite
    ReadOnly = True
    EditType = teString
    AutoSelect = False
    CursorEndField = cfEnd
    ColorOnDisabled = clBtnFace
    ColorOnFocus = 10092543
    ColorOnFocusActive = True
    Required = False
    RequiredMonitoring = True
    KeyLikeTab = [keyEnter, keyDownUp]
    KeyFirstInherited = False
    ButtonVisible = False
    Version = '2.67'
  end
  object KEdit_Pobocka5: TKEdit
    Left = 340
    Top = 189
    Width = 177
    Height = 21
    TabOrder = 10
    Color = clWhite
    EditType = teString
    AutoSelect = False
    CursorEndField = cfEnd
    ColorOnDisabled = clBtnFace
    ColorOnFocus = 10092543
    ColorOnFocusActive = True
    Required = False
    RequiredMonitoring = True
    KeyLikeTab = [keyEnter, keyDownUp]
    KeyFirstInherited = False
    ButtonVisible = False
    Version = '2.67'
  end
  object Label12: TLabel
    Left = 22
    Top = 225
    Width = 80
    Height = 16
    Caption = 'Uživ. jméno 6'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
  end
  object Label13: TLabel
    Left = 236
    Top = 225
    Width = 96
    Height = 16
    Caption = 'Název pobočky:'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
  end
  object KEdit_UzivJm6: TKEdit
    Left = 110
    Top = 221
    Width = 97
    Height = 21
    TabOrder = 11
    Color = clWhite
    ReadOnly = True
    EditType = teString
    AutoSelect = False
    CursorEndField = cfEnd
    ColorOnDisabled = clBtnFace
    ColorOnFocus = 10092543
    ColorOnFocusActive = True
    Required = False
    RequiredMonitoring = True
    KeyLikeTab = [keyEnter, keyDownUp]
    KeyFirstInherited = False
    ButtonVisible = False
    Version = '2.67'
  end
  object KEdit_Pobocka6: TKEdit
    Left = 340
    Top = 221
    Width = 177
    Height = 21
    TabOrder = 12
    Color = clWhite
    EditType = teString
    AutoSelect = False
    CursorEndField = cfEnd
    ColorOnDisabled = clBtnFace
    ColorOnFocus = 10092543
    ColorOnFocusActive = True
    Required = False
    RequiredMonitoring = True
    KeyLikeTab = [keyEnter, keyDownUp]
    KeyFirstInherited = False
    ButtonVisible = False
    Version = '2.67'
  end
  object CheckBoxAktualizace: TCheckBox
    Left = 24
    Top = 278
    Width = 393
    Height = 17
    Caption = 'Zapnout automatickou aktualizaci vozidel každých'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    TabOrder = 13
    OnClick = CheckBoxAktualizaceClick
  end
  object KComboBoxInterval: TKComboBox
    Left = 426
    Top = 272
    Width = 52
    Height = 24
    TabOrder = 14
    Color = clWhite
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clRed
    Font.Height = -15
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    Style = csDropDownList
    ItemHeight = 16
    Items.Strings = (
      '5'
      '10'
      '20'
      '30'
      '60')
    OnExit = KComboBoxIntervalExit
    ColorOnDisabled = clBtnFace
    ColorOnFocus = 10092543
    ColorOnFocusActive = True
    KeyLikeTab = [keyInLine, keyEnter, keyDownUp]
    Version = '1.18'
  end
  object Label14: TLabel
    Left = 483
    Top = 279
    Width = 36
    Height = 16
    Caption = 'minut'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
  end
  object Label15: TLabel
    Left = 8
    Top = 312
    Width = 90
    Height = 13
    Caption = 'verze: 21.4.2004'
  end
  object BitBtn1: TBitBtn
    Left = 198
    Top = 315
    Width = 155
    Height = 34
    Caption = 'Uložit - zavřít'
    Default = True
    TabOrder = 0
    OnClick = BitBtn1Click
    Glyph = ':/icons/save.png'
    NumGlyphs = 2
  end
end
