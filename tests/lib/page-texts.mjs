// The viewer page's own texts, as both browser engines' tests expect to read them.
export const INITIAL_TEXT = "영상을 선택하세요.";
export const UNPLAYABLE_TEXT = "이 영상은 재생할 수 없습니다.";
export const UNKNOWN_LENGTH_TEXT = "영상 길이를 알 수 없어 촬영 시각을 계산할 수 없습니다.";
